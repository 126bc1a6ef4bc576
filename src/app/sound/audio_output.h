// What the sound thread needs of an audio output device. The program uses SDL's; tests put in a fake.
#pragma once

#include "app/sound/mixer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace brask::app {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;  // closes the device if it is open

    // Opens the default output device, paused, with a data callback that plays slot's Mixer. Returns the
    // device's sample rate, or nothing when there is no usable output.
    virtual std::optional<std::uint32_t> open(std::shared_ptr<MixerSlot> slot) = 0;

    // Resume and pause the open device; play reports whether the device is now playing.
    virtual bool play() = 0;
    virtual void pause() = 0;

    // Text of a failure of the open device not reported before, or nothing.
    virtual std::optional<std::string> take_error() = 0;
};

} // namespace brask::app
