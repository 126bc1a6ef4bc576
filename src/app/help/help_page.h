// The help: one embedded HTML document, written to a file named after a topic and opened in the browser.
#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace brask::app {

// The embedded document; its body's "data-start" attribute holds the marker "@START@" exactly once.
std::string_view help_page_template();

// The folder the help files go to: "brask-solitaire/help" under LOCALAPPDATA; without it under
// $XDG_CACHE_HOME (or ~/.cache); with no home folder either, a private folder of this user in the temporary
// folder. The environment is read on every call.
QString help_folder();

// Writes "<topic>.html" (the document with the topic as its start page) into the help folder and asks the
// system to open it. Returns the failure text, or nothing on success. A topic must be a plain id: lower-case
// letters, digits and "-".
std::optional<QString> write_help_page(const QString& topic);

} // namespace brask::app
