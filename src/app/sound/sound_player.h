// The shell's handle on the program's sounds. Requests go over a channel to a thread of its own, named
// "sound", started on the first request; the caller never waits for the audio device. Callers ask for a
// sound only while the "sound" setting is on; turning it off lets sounds already asked for play out.
#pragma once

#include "app/sound/audio_output.h"
#include "app/sound/sound_channel.h"
#include "app/sound/sound_names.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace brask::app {

class SoundPlayer {
public:
    using OutputFactory = std::function<std::unique_ptr<AudioOutput>()>;

    // Sounds go to SDL's default output device.
    SoundPlayer();
    // With another output, made on the sound thread, and another longest wait before pausing an idle output.
    SoundPlayer(OutputFactory make_output, std::chrono::milliseconds idle_wait);
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    // Closes the channel and gives the sound thread up to 250 ms to close the device.
    ~SoundPlayer();

    // Requests one of "click", "slide", "splat", "victory"; other names are dropped. Starts the sound thread
    // on the first request; once starting it has failed, or the output proved unusable, requests are dropped.
    void play(std::string_view name);

private:
    void start_thread();

    struct ThreadEnd;

    OutputFactory make_output_;
    std::chrono::milliseconds idle_wait_;
    bool thread_tried_ = false;
    std::optional<ChannelSender<std::string_view>> sender_;  // empty when the thread could not start
    std::shared_ptr<ThreadEnd> end_;
};

} // namespace brask::app
