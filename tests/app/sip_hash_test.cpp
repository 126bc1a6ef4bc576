/*
 * Checks that SipHash<2, 4> gives the expected values for fixed keys and messages, and that
 * SipHash13 gives the same hash for input fed in pieces as for input fed whole.
 */
#include "app/sip_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace brask::app {
namespace {

// The reference vectors of SipHash-2-4 (key 00 01 .. 0f, message 00 01 .. n-1) check the shared code.
TEST(SipHash, MatchesTheReferenceVectors) {
    const std::uint64_t key0 = 0x0706050403020100ULL, key1 = 0x0f0e0d0c0b0a0908ULL;
    const std::pair<std::size_t, std::uint64_t> vectors[] = {
        {0, 0x726fdb47dd0e0e31ULL},
        {1, 0x74f839c593dc67fdULL},
        {15, 0xa129ca6149be45e5ULL},
    };
    for (const auto& [length, expected] : vectors) {
        std::string message;
        for (std::size_t i = 0; i < length; ++i) message += static_cast<char>(i);
        SipHash<2, 4> hash(key0, key1);
        hash.write(message);
        EXPECT_EQ(hash.finish(), expected) << length;
    }
}

TEST(SipHash, FeedingPiecesEqualsFeedingTheWhole) {
    SipHash13 whole(0, 0), pieces(0, 0);
    // Together, the pieces below make these same eleven bytes.
    whole.write(std::string_view("\x03\0\0\0\0\0\0\0\x01\x02\x01", 11));
    pieces.write_u64_le(3);
    pieces.write_byte(1);
    pieces.write(std::string_view("\x02\x01", 2));
    EXPECT_EQ(whole.finish(), pieces.finish());
    SipHash13 other(0, 0);
    other.write_u64_le(4);
    // A different first word must change the result, so the equality above cannot come from a hash
    // that ignores its input.
    EXPECT_NE(other.finish(), whole.finish());
}

} // namespace
} // namespace brask::app
