// The name shown to the player for a game or card-theme file name, and the order games are offered in.
#pragma once

#include <string>
#include <string_view>

namespace brask::engine {

// "auld-lang-syne.scm" -> "Auld Lang Syne": cut at the first ".", turn "_-|> <" into spaces, split at
// Unicode white space, give each word's first character its full upper-case form, join with one space.
std::string display_name(std::string_view file_name);

// True when game a sorts before game b: display names in full lower case, compared by UTF-8 bytes.
bool compare_display_names(std::string_view a, std::string_view b);

} // namespace brask::engine
