/*
 * Drives SoundPlayer against FakeOutput devices that record their calls in a shared OutputLog,
 * checking the sound thread's lifecycle. The output is made and opened only for the first known
 * sound, paused at an idle wake-up once the mixer has no voices left, resumed by the next request
 * and closed when the player is destroyed. Tests stand in for the device with log->pull, which
 * consumes samples. They poll with wait_until because the thread runs on its own. Open failures
 * and device errors must reach stderr exactly once.
 */
#include "app/sound/sound_player.h"
#include "fake_output.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <thread>

namespace brask::app {
namespace {

using testing_support::FakeOutput;
using testing_support::OutputLog;
using namespace std::chrono_literals;

// Passed to the player as its wait, so sleeping a few multiples of it spans several of the
// thread's wake-ups.
constexpr auto short_wait = 20ms;

// Each call of the factory makes one FakeOutput, which log->made counts.
SoundPlayer::OutputFactory fake_outputs(const std::shared_ptr<OutputLog>& log) {
    return [log] { return std::make_unique<FakeOutput>(log); };
}

// The mixer is shared with the sound thread, so it is read under the slot mutex; before any output
// opens there is no mixer and the count is 0.
std::size_t voices(OutputLog& log) {
    std::lock_guard lock(log.slot->mutex);
    return log.slot->mixer ? log.slot->mixer->voice_count() : 0;
}

bool wait_for_voices(OutputLog& log, std::size_t n) {
    return wait_until([&] { return voices(log) == n; });
}

TEST(SoundThread, OpensOnTheFirstRequestPausesWhenIdleAndResumesOnTheNext) {
    auto log = std::make_shared<OutputLog>();
    {
        SoundPlayer player(fake_outputs(log), short_wait);
        player.play("click");
        ASSERT_TRUE(log->wait_for({"open", "play"}));
        ASSERT_TRUE(wait_for_voices(*log, 1));

        // While a voice is left the output keeps playing over several idle wake-ups.
        std::this_thread::sleep_for(short_wait * 8);
        EXPECT_EQ(log->snapshot(), (std::vector<std::string>{"open", "play"}));

        // Pulling 48000 samples lets the click finish, so the next idle wake-up pauses the output.
        log->pull(48000);
        ASSERT_TRUE(log->wait_for({"open", "play", "pause"}));

        player.play("slide");
        ASSERT_TRUE(log->wait_for({"open", "play", "pause", "play"}));
        ASSERT_TRUE(wait_for_voices(*log, 1));
    }
    // Dropping the player closes the device before it returns (well within its grace time here).
    EXPECT_EQ(log->snapshot(), (std::vector<std::string>{"open", "play", "pause", "play", "close"}));
    // The resume after the pause reused the first output rather than making a second.
    EXPECT_EQ(log->made(), 1);
}

TEST(SoundThread, QuickRequestsPlayTogether) {
    auto log = std::make_shared<OutputLog>();
    // A 2 s wait keeps the thread from pausing, so the three quick requests are mixed as three
    // voices at once.
    SoundPlayer player(fake_outputs(log), 2s);
    player.play("click");
    player.play("splat");
    player.play("click");
    ASSERT_TRUE(log->wait_for({"open", "play"}));
    EXPECT_TRUE(wait_for_voices(*log, 3));
}

TEST(SoundThread, NothingStartsBeforeTheFirstSoundAndUnknownNamesAreDropped) {
    auto log = std::make_shared<OutputLog>();
    {
        SoundPlayer player(fake_outputs(log), short_wait);
        player.play("no-such-sound");
        // Names match exactly: "Click" is unknown, so neither request makes an output.
        player.play("Click");
        std::this_thread::sleep_for(short_wait * 3);
    }
    EXPECT_EQ(log->made(), 0);
    EXPECT_TRUE(log->snapshot().empty());
}

TEST(SoundThread, ALongSoundKeepsTheOutputPlayingUntilItEnds) {
    auto log = std::make_shared<OutputLog>();
    SoundPlayer player(fake_outputs(log), short_wait);
    player.play("victory");
    ASSERT_TRUE(log->wait_for({"open", "play"}));
    ASSERT_TRUE(wait_for_voices(*log, 1));
    // The device has played half of it: no pause yet.
    log->pull(48000 * 5 / 4);
    std::this_thread::sleep_for(short_wait * 4);
    EXPECT_EQ(voices(*log), 1u);
    EXPECT_EQ(log->snapshot(), (std::vector<std::string>{"open", "play"}));
    // The second 60000 samples finish the sound, and only then does the pause come.
    log->pull(48000 * 5 / 4);
    EXPECT_TRUE(log->wait_for({"open", "play", "pause"}));
}

TEST(SoundThread, NoUsableOutputSaysSoOnceAndTurnsSoundsOff) {
    auto log = std::make_shared<OutputLog>();
    // With no rate, FakeOutput's open fails.
    log->rate.reset();
    testing::internal::CaptureStderr();
    {
        SoundPlayer player(fake_outputs(log), short_wait);
        player.play("click");
        ASSERT_TRUE(log->wait_for({"open failed"}));
        std::this_thread::sleep_for(short_wait * 3);
        player.play("slide");
        player.play("victory");
        std::this_thread::sleep_for(short_wait * 3);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "sound: no usable audio output, sounds are off\n");
    EXPECT_EQ(log->snapshot(), std::vector<std::string>{"open failed"});
    // The later requests neither retry the open nor make another output: sound stays off.
    EXPECT_EQ(log->made(), 1);
}

TEST(SoundThread, ADeviceFailureIsReportedAtTheNextIdleWakeUp) {
    auto log = std::make_shared<OutputLog>();
    testing::internal::CaptureStderr();
    {
        SoundPlayer player(fake_outputs(log), short_wait);
        player.play("click");
        ASSERT_TRUE(log->wait_for({"open", "play"}));
        {
            std::lock_guard lock(log->mutex);
            // The error is set under the log's mutex because the sound thread takes it from the
            // same log.
            log->pending_error = "the device went away";
        }
        ASSERT_TRUE(wait_until([&] {
            std::lock_guard lock(log->mutex);
            return !log->pending_error;
        }));
        // The output stays as it was: still open, the sound still waiting to be played.
        player.play("click");
        // The first click was never pulled, so the new request makes two voices on the still-open
        // output.
        ASSERT_TRUE(wait_for_voices(*log, 2));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "sound: the device went away\n");
    EXPECT_EQ(log->snapshot(), (std::vector<std::string>{"open", "play", "close"}));
}

} // namespace
} // namespace brask::app
