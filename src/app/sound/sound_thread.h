// The loop of the thread that owns the audio output: it opens the output on the first request, hands every
// request to the Mixer, and pauses the output while nothing plays.
#pragma once

#include "app/sound/audio_output.h"
#include "app/sound/sound_channel.h"

#include <chrono>
#include <string_view>

namespace brask::app {

// Runs until the channel closes, or until the first opening finds no usable output (then it says so once on
// standard error and sounds stay off for the run). idle_wait is the longest wait for a request before the
// thread checks whether the output can be paused.
void sound_thread(ChannelReceiver<std::string_view>& requests, AudioOutput& output,
                  std::chrono::milliseconds idle_wait);

} // namespace brask::app
