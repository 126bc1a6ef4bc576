// The program's name, version, application id and folder name, written once for the title, the About text,
// the log and the paths.
#pragma once

namespace brask::app {

inline constexpr const char* program_name = "Brask Solitaire";
inline constexpr const char* program_version = "0.5.0";
// Reverse-domain id ending in the program's name in camel case; the domain is the project's own.
inline constexpr const char* application_id = "org.brasksolitaire.BraskSolitaire";
// The folder of the program's own files inside the per-user configuration, cache and temporary folders.
inline constexpr const char* program_folder = "brask-solitaire";

} // namespace brask::app
