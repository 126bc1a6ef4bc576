// The text of the About message.
#pragma once

#include "app/app_info.h"

#include <string>

namespace brask::app {

inline std::string about_text() {
    return std::string(program_name) + " " + program_version +
           "\n\n"
           "Ninety-one patience card games, each with its rules written as a small script.\n\n"
           "Copyright \u00a9 2026 the Brask Solitaire developers.\n\n"
           "This program is free software: you can redistribute it and/or modify it under the terms of the GNU "
           "General Public License as published by the Free Software Foundation, either version 3 of the "
           "License, or (at your option) any later version.";
}

} // namespace brask::app
