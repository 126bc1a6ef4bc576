// SipHash with a chosen number of compression and finalisation rounds, fed a byte stream piece by piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace brask::app {

template <int CompressionRounds, int FinalisationRounds>
class SipHash {
public:
    // Each state word starts as a key half XORed with one of SipHash's fixed initialisation
    // constants: v0 and v2 come from key0, v1 and v3 from key1.
    SipHash(std::uint64_t key0, std::uint64_t key1)
        : v0_(key0 ^ 0x736f6d6570736575ULL), v1_(key1 ^ 0x646f72616e646f6dULL),
          v2_(key0 ^ 0x6c7967656e657261ULL), v3_(key1 ^ 0x7465646279746573ULL) {}

    void write(std::string_view bytes) {
        for (char c : bytes) write_byte(static_cast<unsigned char>(c));
    }

    // Little-endian order: 0x0102 feeds the bytes 0x02 and 0x01, then six zero bytes.
    void write_u64_le(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) write_byte(static_cast<unsigned char>(value >> (8 * i)));
    }

    void write_byte(unsigned char byte) {
        // Bytes fill the tail word from its low byte upward. The eighth byte lands in bits 56–63,
        // and the full word is compressed at once.
        tail_ |= static_cast<std::uint64_t>(byte) << (8 * (length_ % 8));
        ++length_;
        if (length_ % 8 == 0) {
            compress(tail_);
            tail_ = 0;
        }
    }

    std::uint64_t finish() const {
        // Finishing works on a copy, so the hasher's own state is left unchanged.
        SipHash copy = *this;
        // The low byte of the message length goes into the top byte of the last word.
        const std::uint64_t last = copy.tail_ | (static_cast<std::uint64_t>(copy.length_ & 0xff) << 56);
        // The tail holds at most seven bytes here, so the top byte is free. For example, a 3-byte
        // message has its bytes in bits 0–23 and the length 3 in bits 56–63.
        copy.compress(last);
        copy.v2_ ^= 0xff;
        for (int i = 0; i < FinalisationRounds; ++i) copy.round();
        return copy.v0_ ^ copy.v1_ ^ copy.v2_ ^ copy.v3_;
    }

private:
    // Every call passes 13, 16, 17, 21 or 32, so neither shift reaches 64.
    static std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

    void round() {
        v0_ += v1_; v1_ = rotl(v1_, 13); v1_ ^= v0_; v0_ = rotl(v0_, 32);
        v2_ += v3_; v3_ = rotl(v3_, 16); v3_ ^= v2_;
        v0_ += v3_; v3_ = rotl(v3_, 21); v3_ ^= v0_;
        v2_ += v1_; v1_ = rotl(v1_, 17); v1_ ^= v2_; v2_ = rotl(v2_, 32);
    }

    void compress(std::uint64_t word) {
        v3_ ^= word;
        for (int i = 0; i < CompressionRounds; ++i) round();
        v0_ ^= word;
    }

    std::uint64_t v0_, v1_, v2_, v3_;
    std::uint64_t tail_ = 0;
    // Counts all bytes written; only its low byte enters the hash.
    std::size_t length_ = 0;
};

using SipHash13 = SipHash<1, 3>;

} // namespace brask::app
