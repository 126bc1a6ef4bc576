#include "app/sound/decode_sound.h"
#include "app/sound/vorbis_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace brask::app {
namespace {

float peak(const std::vector<float>& samples) {
    float most = 0.0f;
    for (float s : samples) {
        most = std::max(most, std::abs(s));
    }
    return most;
}

TEST(DecodeVorbis, EachClipIsMonoWithItsRateAndLengthAndStaysWellBelowFullScale) {
    struct Case {
        const char* name;
        std::uint32_t rate;
        std::size_t length;
    };
    for (const Case& c : {Case{"click", 8000, 1200}, Case{"slide", 44100, 4410}, Case{"splat", 11025, 3638},
                          Case{"victory", 8000, 20000}}) {
        SCOPED_TRACE(c.name);
        const auto clip = decode_vorbis(embedded_sound(c.name));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->sample_rate, c.rate);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->mono.size(), c.length);
        EXPECT_GT(peak(clip->mono), 0.1f);
        EXPECT_LT(peak(clip->mono), 0.5f);
    }
}

TEST(DecodeVorbis, RejectsTruncatedDamagedAndForeignBytes) {
    const std::string clip(embedded_sound("splat"));
    ASSERT_FALSE(clip.empty());
    std::string damaged_header = clip;
    damaged_header[30] ^= 0x5a;  // inside the identification header packet
    std::string damaged_audio = clip;
    for (std::size_t i = clip.size() / 2; i < clip.size() / 2 + 64; ++i) {
        damaged_audio[i] = static_cast<char>(i * 37);
    }
    const std::string cases[] = {
        "",
        "RIFF\x24\x00\x00\x00WAVEfmt ",
        std::string(4096, '\0'),
        clip.substr(0, 20),
        clip.substr(0, 200),
        clip.substr(0, clip.size() / 2),
        clip.substr(0, clip.size() - 1),
        clip + "x",
        damaged_header,
        damaged_audio,
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(decode_vorbis(cases[i]));
    }
}

TEST(DecodeSound, ResamplesToTheOutputRate) {
    const auto click = decode_vorbis(embedded_sound("click"));
    const auto slide = decode_vorbis(embedded_sound("slide"));
    ASSERT_TRUE(click && slide);

    const DecodedSound click_48k = decode_sound("click", 48000);
    ASSERT_TRUE(click_48k);
    ASSERT_EQ(click_48k->size(), click->mono.size() * 6);
    for (std::size_t i = 0; i < click->mono.size(); ++i) {
        ASSERT_EQ((*click_48k)[i * 6], click->mono[i]) << i;
    }

    const DecodedSound slide_44k = decode_sound("slide", 44100);
    ASSERT_TRUE(slide_44k);
    EXPECT_EQ(*slide_44k, slide->mono);
}

TEST(DecodeSound, OnlyTheFourNamesHaveClips) {
    for (const char* name : {"", "Click", "click.ogg", "clicks", "fanfare"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(embedded_sound(name).empty());
        EXPECT_FALSE(decode_sound(name, 48000));
    }
}

} // namespace
} // namespace brask::app
