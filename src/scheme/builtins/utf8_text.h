// Character-level views of the UTF-8 texts of strings: lengths and indices count characters, not bytes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace brask::scheme {

// Number of characters: bytes that do not continue a multi-byte sequence.
std::size_t utf8_length(std::string_view text);

// Byte offsets of every character start, followed by the text's size.
std::vector<std::size_t> utf8_boundaries(std::string_view text);

// Byte length of the character that starts the (non-empty) text; a stray byte counts as one.
std::size_t utf8_char_size(std::string_view text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool is_valid_utf8(std::string_view text);

// The text without leading and trailing characters of the Unicode White_Space property.
std::string_view trim_white_space(std::string_view text);

} // namespace brask::scheme
