#include "app/sound/sdl_audio_output.h"
#include "app/sound/sound_player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace brask::app {
namespace {

using namespace std::chrono_literals;

// SDL's output, with a note of the slot it plays, so a test can see the device consume the voices.
class WatchedSdlOutput final : public AudioOutput {
public:
    explicit WatchedSdlOutput(std::shared_ptr<std::shared_ptr<MixerSlot>> watched) : watched_(std::move(watched)) {}
    std::optional<std::uint32_t> open(std::shared_ptr<MixerSlot> slot) override {
        auto rate = sdl_.open(slot);
        if (rate) {
            std::atomic_store(watched_.get(), slot);
        }
        return rate;
    }
    bool play() override { return sdl_.play(); }
    void pause() override { sdl_.pause(); }
    std::optional<std::string> take_error() override { return sdl_.take_error(); }

private:
    SdlAudioOutput sdl_;
    std::shared_ptr<std::shared_ptr<MixerSlot>> watched_;
};

template <typename Done> bool wait_until(Done done) {
    for (int i = 0; i < 500; ++i) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(SdlOutput, PlaysOnTheDummyDriverWithoutError) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto watched = std::make_shared<std::shared_ptr<MixerSlot>>();
    testing::internal::CaptureStderr();
    {
        SoundPlayer player([watched] { return std::make_unique<WatchedSdlOutput>(watched); }, 50ms);
        player.play("click");
        player.play("slide");
        player.play("splat");
        ASSERT_TRUE(wait_until([&] { return std::atomic_load(watched.get()) != nullptr; }));
        const auto slot = std::atomic_load(watched.get());
        // The driver's callback plays the three voices to their end.
        EXPECT_TRUE(wait_until([&] {
            std::lock_guard lock(slot->mutex);
            return slot->mixer && slot->mixer->idle();
        }));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(SdlOutput, TheDiskDriverCapturesANonSilentSlide) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("brask-sound-capture-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const auto captured_sound = [&] {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The driver's format is 32-bit float (no default configuration to copy), where silence is all zero bytes.
        return bytes.find_first_not_of('\0') != std::string::npos;
    };
    {
        SoundPlayer player;
        player.play("slide");
        EXPECT_TRUE(wait_until(captured_sound));
    }
    std::filesystem::remove(file);
}

} // namespace
} // namespace brask::app
