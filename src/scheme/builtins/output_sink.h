// Where the output builtins (display, write, newline, format) send their text: standard error unless a
// test or a tool installs another sink.
#pragma once

#include <functional>
#include <string_view>

namespace brask::scheme {

using OutputSink = std::function<void(std::string_view text)>;

// Installs the sink and returns the previous one; an empty function restores standard error.
OutputSink set_output_sink(OutputSink sink);

// Sends the text to the current sink.
void write_output(std::string_view text);

// Whether BRASK_SCHEME_DEBUG is set now; looked up on every call so that changing it takes effect at once.
bool debug_output_enabled();

} // namespace brask::scheme
