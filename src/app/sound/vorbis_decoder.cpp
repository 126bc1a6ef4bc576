/*
 * Decodes an in-memory Ogg Vorbis clip with libvorbisfile. whole_ogg_stream first checks the byte
 * layout page by page. The decoder then reads the bytes through the MemoryReader callbacks, and
 * each decoded packet of interleaved 16-bit samples is folded into one averaged float per frame.
 * Any failure clears the decoder and yields nothing.
 */
#include "app/sound/vorbis_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace brask::app {

namespace {

// A read position in the clip's bytes, served to the decoder through its callbacks.
struct MemoryReader {
    std::string_view bytes;
    std::size_t position = 0;
};

std::size_t read_memory(void* out, std::size_t size, std::size_t count, void* source) {
    auto* reader = static_cast<MemoryReader*>(source);
    if (size == 0) {
        return 0;
    }
    // Only whole items are copied: with 10 bytes left and size 4, 2 items (8 bytes) are read.
    // seek_memory keeps position within the bytes, so the subtraction cannot wrap.
    const std::size_t items = std::min(count, (reader->bytes.size() - reader->position) / size);
    std::memcpy(out, reader->bytes.data() + reader->position, items * size);
    reader->position += items * size;
    return items;
}

int seek_memory(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<MemoryReader*>(source);
    const auto size = static_cast<ogg_int64_t>(reader->bytes.size());
    ogg_int64_t base = 0;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<ogg_int64_t>(reader->position); break;
    case SEEK_END: base = size; break;
    default: return -1;
    }
    // Rejects targets outside [0, size]: with size 100 and SEEK_CUR at 90, offsets from -90 to 10
    // pass.
    if (offset < -base || offset > size - base) {
        return -1;
    }
    reader->position = static_cast<std::size_t>(base + offset);
    return 0;
}

long tell_memory(void* source) {
    return static_cast<long>(static_cast<MemoryReader*>(source)->position);
}

// Whether bytes are whole Ogg pages from the first byte to the last, the last one closing its stream. The
// decoder treats a stream cut off between pages as merely shorter, so a truncated clip is caught here.
bool whole_ogg_stream(std::string_view bytes) {
    constexpr std::size_t header_size = 27;
    constexpr unsigned end_of_stream = 0x04;
    std::size_t position = 0;
    bool closed = false;
    while (position < bytes.size()) {
        const std::string_view rest = bytes.substr(position);
        if (rest.size() < header_size || rest.substr(0, 4) != "OggS") {
            return false;
        }
        const auto flags = static_cast<unsigned char>(rest[5]);
        // A page is 27 header bytes, then one lacing byte per segment, then a body as long as the
        // lacing bytes add up to: 2 segments of 255 and 10 make 27 + 2 + 265 = 294 bytes.
        const std::size_t segments = static_cast<unsigned char>(rest[26]);
        if (rest.size() < header_size + segments) {
            return false;
        }
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            body += static_cast<unsigned char>(rest[header_size + i]);
        }
        if (rest.size() < header_size + segments + body) {
            return false;
        }
        // Only the last page's flag decides the result; empty input has no page and is rejected.
        closed = (flags & end_of_stream) != 0;
        position += header_size + segments + body;
    }
    return closed;
}

} // namespace

std::optional<DecodedClip> decode_vorbis(std::string_view bytes) {
    if (!whole_ogg_stream(bytes)) {
        return std::nullopt;
    }
    MemoryReader reader{bytes};
    const ov_callbacks callbacks{read_memory, seek_memory, nullptr, tell_memory};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr || info->rate <= 0) {
        ov_clear(&file);
        return std::nullopt;
    }
    DecodedClip clip;
    clip.sample_rate = static_cast<std::uint32_t>(info->rate);
    clip.channels = info->channels;
    // At least one channel, so the frame step below is never zero.
    const std::size_t channels = static_cast<std::size_t>(std::max(info->channels, 1));
    // Dividing a frame's sum by channels times 32768 averages the channels into [-1, 1): a stereo
    // frame of 32767 and 32767 gives 65534 / 65536, about 0.99997.
    const float scale = static_cast<float>(channels) * 32768.0f;
    const int big_endian = std::endian::native == std::endian::big ? 1 : 0;

    std::int16_t packet[4096];
    bool failed = false;
    for (;;) {
        int section = 0;
        // Asks for signed 16-bit samples in native byte order, at most the 8192 bytes of packet
        // per call.
        const long got = ov_read(&file, reinterpret_cast<char*>(packet), sizeof packet, big_endian, 2, 1, &section);
        if (got < 0) {
            failed = true;
            break;
        }
        if (got == 0) {
            break;
        }
        const std::size_t samples = static_cast<std::size_t>(got) / sizeof(std::int16_t);
        for (std::size_t first = 0; first < samples; first += channels) {
            float sum = 0.0f;
            for (std::size_t i = first; i < std::min(first + channels, samples); ++i) {
                sum += static_cast<float>(packet[i]);
            }
            clip.mono.push_back(sum / scale);
        }
    }
    ov_clear(&file);
    // A read error anywhere discards everything decoded so far, and a clip with no frames is
    // rejected too.
    if (failed || clip.mono.empty()) {
        return std::nullopt;
    }
    return clip;
}

} // namespace brask::app
