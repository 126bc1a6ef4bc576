/*
 * Works on UTF-8 text in two ways. Counting characters and finding their boundaries never decode
 * anything: any byte not of the form 10xxxxxx starts a character, so malformed text is still
 * split, with stray continuation bytes joining the character before them. Only validation and
 * trimming look at code points. Validation checks each lead byte, its continuation bytes, overlong
 * forms, surrogates and the upper limit. Trimming decodes one character at a time from each end
 * and stops at the first that is not White_Space.
 */
#include "scheme/builtins/utf8_text.h"

#include <cstdint>

namespace brask::scheme {

namespace {

// Continuation bytes are the ones whose top two bits are 10.
bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Bytes a character takes, from its first byte; 0 for a byte that cannot start one.
std::size_t expected_size(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// Decodes the character of `size` bytes at the start of the text; malformed input gives U+FFFD, which is
// not white space.
char32_t decode(std::string_view text, std::size_t size) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // When the lead byte claims a different length than the bytes found, the result is U+FFFD; a
    // lone 0x80 expects 0 bytes against the 1 found.
    if (expected_size(byte(0)) != size) return 0xFFFD;
    switch (size) {
    case 1: return byte(0);
    // For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    case 2: return (char32_t(byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return (char32_t(byte(0) & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default:
        return (char32_t(byte(0) & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12) |
               (char32_t(byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    }
}

} // namespace

std::size_t utf8_length(std::string_view text) {
    std::size_t count = 0;
    // Each byte that does not continue a sequence adds one: "aé" is three bytes and gives 2.
    for (char c : text) count += !is_continuation(static_cast<unsigned char>(c));
    return count;
}

std::vector<std::size_t> utf8_boundaries(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!is_continuation(static_cast<unsigned char>(text[i]))) starts.push_back(i);
    // The final entry makes starts[k+1] - starts[k] the byte size of character k, including the
    // last one.
    starts.push_back(text.size());
    return starts;
}

std::size_t utf8_char_size(std::string_view text) {
    std::size_t size = 1;
    while (size < text.size() && size < 4 && is_continuation(static_cast<unsigned char>(text[size]))) ++size;
    return size;
}

bool is_valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t len;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails.
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // These are the smallest code points allowed for each length, which rules out overlong
        // forms: C0 80 decodes to 0, below 0x80, and fails.
        static constexpr std::uint32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < smallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string_view trim_white_space(std::string_view text) {
    while (!text.empty()) {
        // From the front, each character is measured and decoded until one is not white space.
        std::size_t size = utf8_char_size(text);
        if (!is_white_space(decode(text, size))) break;
        text.remove_prefix(size);
    }
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        // From the back, the scan steps over at most three continuation bytes to find the last
        // character's start; if the lead byte disagrees with that size, decode gives U+FFFD and
        // trimming stops there.
        while (start > 0 && text.size() - start < 4 && is_continuation(static_cast<unsigned char>(text[start])))
            --start;
        std::size_t size = text.size() - start;
        if (!is_white_space(decode(text.substr(start), size))) break;
        text.remove_suffix(size);
    }
    return text;
}

} // namespace brask::scheme
