// The program's name, version and application id, written once for the title, the About text and the log.
#pragma once

namespace brask::app {

inline constexpr const char* program_name = "Brask Solitaire";
inline constexpr const char* program_version = "0.5.0";
// Reverse-domain id ending in the program's name in camel case; the domain is the project's own.
inline constexpr const char* application_id = "org.brasksolitaire.BraskSolitaire";

} // namespace brask::app
