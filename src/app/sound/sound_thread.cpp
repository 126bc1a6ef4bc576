/*
 * Runs the request loop on the sound thread. It waits for names against a deadline renewed on each
 * pass, opens the output on the first name, creates the Mixer at the device's rate inside the
 * shared slot, and starts the output on requests or pauses it once the Mixer has gone idle.
 */
#include "app/sound/sound_thread.h"

#include "app/sound/mixer.h"

#include <cstdio>
#include <memory>
#include <string>

namespace brask::app {

namespace {

constexpr const char* no_output_message = "sound: no usable audio output, sounds are off\n";

void report_output_error(const std::string& text) {
    const std::string line = "sound: " + text + "\n";
    std::fputs(line.c_str(), stderr);
}

// The same slot is handed to the output, hence the lock; a slot with no mixer yet counts as idle.
bool mixer_idle(MixerSlot& slot) {
    std::lock_guard lock(slot.mutex);
    return !slot.mixer || slot.mixer->idle();
}

} // namespace

void sound_thread(ChannelReceiver<std::string_view>& requests, AudioOutput& output,
                  std::chrono::milliseconds idle_wait) {
    auto slot = std::make_shared<MixerSlot>();
    bool open = false;
    bool playing = false;
    for (;;) {
        const auto received = requests.receive_until(std::chrono::steady_clock::now() + idle_wait);
        using Kind = ChannelReceiver<std::string_view>::Received::Kind;
        if (received.kind == Kind::closed) {
            return;
        }
        // Pending output errors are reported, and the output paused, only after a full idle_wait
        // passes with no request.
        if (received.kind == Kind::timed_out) {
            if (!open) {
                continue;
            }
            if (auto error = output.take_error()) {
                report_output_error(*error);
            }
            if (playing && mixer_idle(*slot)) {
                output.pause();
                playing = false;
            }
            continue;
        }
        if (!open) {
            // The library is never called with the slot locked: opening may take a while.
            const auto rate = output.open(slot);
            if (!rate) {
                std::fputs(no_output_message, stderr);
                return;
            }
            std::lock_guard lock(slot->mutex);
            slot->mixer.emplace(*rate);
            open = true;
        }
        play_in_slot(*slot, *received.value);
        if (!playing) {
            // If play fails, playing stays false and the next request tries again.
            playing = output.play();
        }
    }
}

} // namespace brask::app
