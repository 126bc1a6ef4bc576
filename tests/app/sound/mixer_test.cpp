#include "app/sound/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brask::app {
namespace {

DecodedSound sound(std::vector<float> samples) {
    return std::make_shared<const std::vector<float>>(std::move(samples));
}

std::vector<float> mix(Mixer& mixer, std::size_t n) {
    std::vector<float> out(n, 9.0f);  // mix must overwrite, not add to, what is there
    mixer.mix(out);
    return out;
}

TEST(Mixer, AddsTheVoicesClipsTheSumAndDropsEndedVoices) {
    Mixer mixer(48000);
    mixer.store_decoded("long", sound({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, -0.5f}));
    mixer.store_decoded("short", sound({0.75f, -0.25f}));
    EXPECT_EQ(mixer.play("long"), Mixer::Play::started);
    EXPECT_EQ(mixer.play("long"), Mixer::Play::started);
    EXPECT_EQ(mixer.play("short"), Mixer::Play::started);
    EXPECT_EQ(mixer.voice_count(), 3u);

    // The short voice ends inside the first buffer and goes in the same call.
    EXPECT_EQ(mix(mixer, 4), (std::vector<float>{1.0f, 0.75f, 1.0f, 1.0f}));
    EXPECT_EQ(mixer.voice_count(), 2u);
    // The long voices go on where they stopped and end inside the second buffer.
    EXPECT_EQ(mix(mixer, 4), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(mixer.idle());
    EXPECT_EQ(mix(mixer, 3), (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST(Mixer, NegativeSumsClipAtMinusOne) {
    Mixer mixer(8000);
    mixer.store_decoded("low", sound({-0.75f, -0.25f}));
    mixer.play("low");
    mixer.play("low");
    EXPECT_EQ(mix(mixer, 2), (std::vector<float>{-1.0f, -0.5f}));
}

TEST(Mixer, PlaysOnlyWhatIsDecoded) {
    Mixer mixer(48000);
    EXPECT_EQ(mixer.play("click"), Mixer::Play::not_decoded);
    mixer.store_decoded("click", nullptr);
    EXPECT_EQ(mixer.play("click"), Mixer::Play::undecodable);
    EXPECT_TRUE(mixer.idle());
}

TEST(PlayInSlot, DecodesOnFirstUseAndSharesTheDecodedSound) {
    MixerSlot once;
    once.mixer.emplace(48000);
    play_in_slot(once, "victory");

    MixerSlot twice;
    twice.mixer.emplace(48000);
    play_in_slot(twice, "victory");
    play_in_slot(twice, "victory");
    play_in_slot(twice, "no-such-sound");
    play_in_slot(twice, "no-such-sound");
    EXPECT_EQ(twice.mixer->voice_count(), 2u);
    EXPECT_EQ(twice.mixer->play("no-such-sound"), Mixer::Play::undecodable);

    // Two voices of one sound sum to twice its samples, clipped.
    const std::vector<float> single = mix(*once.mixer, 4800);
    const std::vector<float> doubled = mix(*twice.mixer, 4800);
    ASSERT_TRUE(std::any_of(single.begin(), single.end(), [](float s) { return s != 0.0f; }));
    for (std::size_t i = 0; i < single.size(); ++i) {
        ASSERT_FLOAT_EQ(doubled[i], std::clamp(2.0f * single[i], -1.0f, 1.0f)) << i;
    }
}

TEST(PlayInSlot, AnEmptySlotPlaysNothing) {
    MixerSlot slot;
    play_in_slot(slot, "click");
    EXPECT_FALSE(slot.mixer);
}

} // namespace
} // namespace brask::app
