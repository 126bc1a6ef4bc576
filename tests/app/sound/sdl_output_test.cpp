#include "app/sound/sdl_audio_output.h"
#include "app/sound/sound_player.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace brask::app {
namespace {

using namespace std::chrono_literals;

// What a test sees of an SDL output: the slot it plays, and whether SDL has been shut down again (closing
// may outlast the player's grace time, and the next test must not meet a half-closed SDL).
struct Watch {
    std::mutex mutex;
    std::shared_ptr<MixerSlot> slot;
    bool closed = false;

    std::shared_ptr<MixerSlot> opened_slot() {
        std::lock_guard lock(mutex);
        return slot;
    }
    bool is_closed() {
        std::lock_guard lock(mutex);
        return closed;
    }
};

class WatchedSdlOutput final : public AudioOutput {
public:
    explicit WatchedSdlOutput(std::shared_ptr<Watch> watch) : watch_(std::move(watch)) {}
    ~WatchedSdlOutput() override {
        sdl_.reset();
        std::lock_guard lock(watch_->mutex);
        watch_->closed = true;
    }
    std::optional<std::uint32_t> open(std::shared_ptr<MixerSlot> slot) override {
        auto rate = sdl_->open(slot);
        if (rate) {
            std::lock_guard lock(watch_->mutex);
            watch_->slot = slot;
        }
        return rate;
    }
    bool play() override { return sdl_->play(); }
    void pause() override { sdl_->pause(); }
    std::optional<std::string> take_error() override { return sdl_->take_error(); }

private:
    std::unique_ptr<SdlAudioOutput> sdl_ = std::make_unique<SdlAudioOutput>();
    std::shared_ptr<Watch> watch_;
};

SoundPlayer::OutputFactory watched_sdl(const std::shared_ptr<Watch>& watch) {
    return [watch] { return std::make_unique<WatchedSdlOutput>(watch); };
}

TEST(SdlOutput, PlaysOnTheDummyDriverWithoutError) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto watch = std::make_shared<Watch>();
    testing::internal::CaptureStderr();
    {
        SoundPlayer player(watched_sdl(watch), 50ms);
        player.play("click");
        player.play("slide");
        player.play("splat");
        ASSERT_TRUE(wait_until([&] { return watch->opened_slot() != nullptr; }));
        const auto slot = watch->opened_slot();
        // The driver's callback plays the three voices to their end.
        EXPECT_TRUE(wait_until([&] {
            std::lock_guard lock(slot->mutex);
            return slot->mixer && slot->mixer->idle();
        }));
    }
    EXPECT_TRUE(wait_until([&] { return watch->is_closed(); }));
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
        // The driver's format is 32-bit float (it has no configuration of its own), where silence is all
        // zero bytes.
        return bytes.find_first_not_of('\0') != std::string::npos;
    };
    auto watch = std::make_shared<Watch>();
    {
        SoundPlayer player(watched_sdl(watch), 2s);
        player.play("slide");
        EXPECT_TRUE(wait_until(captured_sound));
    }
    EXPECT_TRUE(wait_until([&] { return watch->is_closed(); }));
    std::filesystem::remove(file);
}

} // namespace
} // namespace brask::app
