/*
 * Tests sound decoding: decode_vorbis must turn each embedded clip into mono samples at its own
 * rate, average stereo channels into one, and refuse damaged or foreign bytes, while decode_sound
 * must resample a named clip to the output rate and knows only four names.
 */
#include "app/sound/decode_sound.h"
#include "app/sound/vorbis_decoder.h"
#include "brask_sound_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace brask::app {
namespace {

float peak(const std::vector<float>& samples) {
    // The peak starts at 0, so an empty clip has a peak of 0.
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
        // The peak must lie between 0.1 and 0.5, so each clip is audible but not near full scale.
        EXPECT_GT(peak(clip->mono), 0.1f);
        EXPECT_LT(peak(clip->mono), 0.5f);
    }
}

// Two stereo clips of a 440 Hz tone peaking at about 0.52, made with
//   sox -R -n -r 8000 -c 2 -b 16 same.wav synth 0.1 sine 440 sine 440 gain -n -6
//   sox -R -n -r 8000 -c 2 -b 16 opposed.wav synth 0.1 sine 440 sine 440 remix 1 2v-1 gain -n -6
//   oggenc -q 3 --serial 1
// The right channel is the left one, or the left one negated.
TEST(DecodeVorbis, AFrameIsTheMeanOfItsChannels) {
    const auto same = decode_vorbis(embedded::sound_test_files().find("stereo_same.ogg")->bytes);
    const auto opposed = decode_vorbis(embedded::sound_test_files().find("stereo_opposed.ogg")->bytes);
    ASSERT_TRUE(same && opposed);
    for (const DecodedClip* clip : {&*same, &*opposed}) {
        EXPECT_EQ(clip->channels, 2);
        EXPECT_EQ(clip->sample_rate, 8000u);
        EXPECT_EQ(clip->mono.size(), 800u);
    }
    EXPECT_NEAR(peak(same->mono), 0.52f, 0.02f);
    // Averaging a channel with its negation cancels to near silence, while two equal channels keep
    // the 0.52 peak.
    EXPECT_LT(peak(opposed->mono), 0.01f);
}

TEST(DecodeVorbis, RejectsTruncatedDamagedAndForeignBytes) {
    const std::string clip(embedded_sound("splat"));
    ASSERT_FALSE(clip.empty());
    std::string damaged_header = clip;
    damaged_header[30] ^= 0x5a;  // inside the identification header packet
    std::string damaged_audio = clip;
    // This overwrites 64 bytes from the middle of the clip with a pattern that changes from byte
    // to byte.
    for (std::size_t i = clip.size() / 2; i < clip.size() / 2 + 64; ++i) {
        damaged_audio[i] = static_cast<char>(i * 37);
    }
    // The cases are no input, a WAV header, zeros, cuts at several points, one extra trailing byte
    // and the two damaged copies; every one must fail instead of giving a clip.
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
    // Going from 8000 to 48000 Hz is a factor of 6, so the 1200 click samples become 7200, and
    // every sixth output sample equals its source sample exactly.
    ASSERT_EQ(click_48k->size(), click->mono.size() * 6);
    for (std::size_t i = 0; i < click->mono.size(); ++i) {
        ASSERT_EQ((*click_48k)[i * 6], click->mono[i]) << i;
    }

    const DecodedSound slide_44k = decode_sound("slide", 44100);
    ASSERT_TRUE(slide_44k);
    // The slide clip is already at 44100 Hz, so asking for that rate gives its samples unchanged.
    EXPECT_EQ(*slide_44k, slide->mono);
}

TEST(DecodeSound, OnlyTheFourNamesHaveClips) {
    // Names must match exactly, so a change of case, an extension, an extra letter or the empty
    // name all miss.
    for (const char* name : {"", "Click", "click.ogg", "clicks", "fanfare"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(embedded_sound(name).empty());
        EXPECT_FALSE(decode_sound(name, 48000));
    }
}

} // namespace
} // namespace brask::app
