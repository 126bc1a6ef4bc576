// The name of a test that runs once per game: test names take no '-', so it becomes '_'.
#pragma once

#include <string>

namespace brask {

inline std::string test_name(std::string text) {
    for (char& c : text) {
        if (c == '-') c = '_';
    }
    return text;
}

} // namespace brask
