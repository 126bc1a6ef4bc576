/*
 * Checks the float-to-sample converters and fill_output, which spreads a mixer's mono output over
 * interleaved frames in several sample formats. The conversion tests pin down scaling, rounding
 * and clamping beyond plus or minus one. The typed tests run fill_output for every format through
 * a MixerSlot that may hold a mixer or none. They use an OutputCallbackState carrying that slot,
 * the channel count and a reusable mono buffer. Expected samples come from convert_sample, so each
 * format is checked against its own converter rather than against hand-written numbers.
 */
#include "app/sound/output_callback.h"
#include "app/sound/sample_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace brask::app {
namespace {

// Every value at or beyond 1.0 or -1.0 clamps to these limits in 32-bit output.
constexpr std::int32_t s32_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t s32_min = std::numeric_limits<std::int32_t>::min();

TEST(SampleConversion, SixteenBitSigned) {
    // The cases show scaling by 32768, truncating toward zero and clamping. 0.5 gives 16384.
    // 1.5/32768 scales to 1.5 and gives 1, and its negative gives -1. 1.0 scales to 32768 and is
    // held to 32767, while -1.0 reaches -32768 exactly.
    const std::pair<float, std::int16_t> cases[] = {
        {0.0f, 0},      {1.0f, 32767},     {-1.0f, -32768}, {0.5f, 16384},    {-0.5f, -16384},
        {-0.00001f, 0}, {0.00001f, 0},     {2.0f, 32767},   {-2.0f, -32768},  {32767.0f / 32768.0f, 32767},
        {1.5f / 32768.0f, 1}, {-1.5f / 32768.0f, -1},
    };
    for (const auto& [s, expected] : cases) {
        EXPECT_EQ(to_s16(s), expected) << s;
    }
}

TEST(SampleConversion, SixteenBitUnsigned) {
    const std::pair<float, std::uint16_t> cases[] = {
        {0.0f, 32768}, {-1.0f, 0}, {1.0f, 65535}, {0.5f, 49152}, {-0.5f, 16384}, {2.0f, 65535}, {-2.0f, 0},
        {-0.00001f, 32768},
    };
    for (const auto& [s, expected] : cases) {
        EXPECT_EQ(to_u16(s), expected) << s;
        // The unsigned form is the signed one with its top bit flipped. For -0.5: -16384 is 0xC000
        // as 16 bits, and XOR 0x8000 gives 0x4000 = 16384.
        EXPECT_EQ(to_u16(s), static_cast<std::uint16_t>(to_s16(s)) ^ 0x8000u) << s;
    }
}

// The scale here is 2^31: 0.5 gives 2^30 = 1073741824. 1.0 would be 2^31, one past the maximum, so
// it clamps.
TEST(SampleConversion, ThirtyTwoBitSigned) {
    const std::pair<float, std::int32_t> cases[] = {
        {0.0f, 0},         {0.5f, 1073741824},  {-0.5f, -1073741824}, {1.0f, s32_max}, {-1.0f, s32_min},
        {2.0f, s32_max},   {-2.0f, s32_min},    {0.25f, 536870912},   {-1e-10f, 0},
        // The largest float below 1 is exact in 32 bits.
        {0.99999994f, 2147483520},
    };
    // 0.99999994 is 1 - 2^-24; times 2^31 that is 2^31 - 128 = 2147483520, with no rounding
    // needed.
    for (const auto& [s, expected] : cases) {
        EXPECT_EQ(to_s32(s), expected) << s;
    }
}

TEST(SampleConversion, FloatsPassThrough) {
    for (float s : {0.0f, 1.0f, -1.0f, 0.1f, -0.3f, 2.0f}) {
        EXPECT_EQ(to_f32(s), s);
        EXPECT_EQ(to_f64(s), static_cast<double>(s));
    }
    // 0.1f widened to double keeps the float's value, which differs from the nearest double to
    // 0.1.
    EXPECT_NE(to_f64(0.1f), 0.1);  // widened, not rounded to the nearest double
}

// The typed suite runs each test below once for every format in Formats.
template <typename Sample> class FillOutput : public testing::Test {};
using Formats = testing::Types<float, double, std::int16_t, std::uint16_t, std::int32_t>;
TYPED_TEST_SUITE(FillOutput, Formats);

// Two voices of a two-sample tone sum to 1.0 and then -2.0. The expectation shows -2.0 ends up as
// -1.0 even for float output. With 3 channels, the 9 samples are 3 frames; the third frame comes
// after both voices end, so it is silent and the mixer is idle.
TYPED_TEST(FillOutput, WritesTheMixToEveryChannelOfEachFrame) {
    using Sample = TypeParam;
    auto slot = std::make_shared<MixerSlot>();
    slot->mixer.emplace(48000);
    slot->mixer->store_decoded("tone", std::make_shared<const std::vector<float>>(std::vector{0.5f, -1.0f}));
    slot->mixer->play("tone");
    slot->mixer->play("tone");

    OutputCallbackState state{slot, 3, {}};
    // The buffer is prefilled with 7 so any sample fill_output leaves unwritten stays visible.
    std::vector<Sample> out(9, Sample{7});
    fill_output<Sample>(state, out);
    const Sample one = convert_sample<Sample>(1.0f);
    const Sample minus_one = convert_sample<Sample>(-1.0f);
    const Sample silence = convert_sample<Sample>(0.0f);
    EXPECT_EQ(out, (std::vector<Sample>{one, one, one, minus_one, minus_one, minus_one, silence, silence, silence}));
    EXPECT_TRUE(slot->mixer->idle());
}

TYPED_TEST(FillOutput, NoMixerGivesSilenceAndAShortTailIsLeftAlone) {
    using Sample = TypeParam;
    OutputCallbackState state{std::make_shared<MixerSlot>(), 2, {}};
    std::vector<Sample> out(5, Sample{7});
    fill_output<Sample>(state, out);
    const Sample silence = convert_sample<Sample>(0.0f);
    // Five samples at 2 channels make two whole frames (4 samples); the fifth, a partial frame,
    // keeps its 7.
    EXPECT_EQ(out, (std::vector<Sample>{silence, silence, silence, silence, Sample{7}}));
}

// Only float is used, since the mono buffer's reuse does not depend on the output format.
TEST(FillOutput, TheMonoBufferIsReusedAcrossCalls) {
    OutputCallbackState state{std::make_shared<MixerSlot>(), 2, {}};
    std::vector<float> big(1024);
    fill_output<float>(state, big);
    const float* buffer = state.mono.data();
    std::vector<float> small(256);
    fill_output<float>(state, small);
    fill_output<float>(state, big);
    // After the first 1024-sample call sized the buffer, a smaller and then an equal request must
    // not move its storage.
    EXPECT_EQ(state.mono.data(), buffer);
}

} // namespace
} // namespace brask::app
