#include "app/sound/resample.h"

#include <gtest/gtest.h>

namespace brask::app {
namespace {

TEST(Resample, InterpolatesOnTheLineBetweenSamplesAndRepeatsTheLastAtTheEnd) {
    struct Case {
        std::vector<float> in;
        std::uint32_t from;
        std::uint32_t to;
        std::vector<float> out;
    };
    const Case cases[] = {
        // Equal rates: unchanged.
        {{0.25f, -0.5f, 0.125f}, 44100, 44100, {0.25f, -0.5f, 0.125f}},
        // Up by 4: three points on each line, then the last sample repeated.
        {{0.0f, 0.4f, -0.4f}, 8000, 32000,
         {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.2f, 0.0f, -0.2f, -0.4f, -0.4f, -0.4f, -0.4f}},
        // Down by 2: every other sample.
        {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 22050, 11025, {0.1f, 0.3f}},
        // 3 : 2, the second output between the second and third input.
        {{0.0f, 0.5f, 1.0f, 0.0f}, 48000, 32000, {0.0f, 0.75f}},
        // One sample up by 3.
        {{0.5f}, 1000, 3000, {0.5f, 0.5f, 0.5f}},
        // Nothing in, or a rate of 0: nothing out.
        {{}, 8000, 48000, {}},
        {{0.5f, 0.5f}, 0, 48000, {}},
        {{0.5f, 0.5f}, 8000, 0, {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        const std::vector<float> out = resample(c.in, c.from, c.to);
        ASSERT_EQ(out.size(), c.out.size());
        for (std::size_t k = 0; k < out.size(); ++k) {
            EXPECT_NEAR(out[k], c.out[k], 1e-6f) << k;
        }
    }
}

TEST(Resample, SixOutputsPerInputFrom8000To48000) {
    std::vector<float> in;
    for (int i = 0; i < 100; ++i) {
        in.push_back(static_cast<float>((i * 7919) % 201 - 100) / 100.0f);
    }
    const std::vector<float> out = resample(in, 8000, 48000);
    ASSERT_EQ(out.size(), 600u);
    for (std::size_t i = 0; i + 1 < in.size(); ++i) {
        for (std::size_t k = 0; k < 6; ++k) {
            const float expected = in[i] + (in[i + 1] - in[i]) * static_cast<float>(k) / 6.0f;
            ASSERT_NEAR(out[i * 6 + k], expected, 1e-6f) << i << " " << k;
        }
    }
}

} // namespace
} // namespace brask::app
