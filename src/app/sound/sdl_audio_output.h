// The audio output through SDL's audio subsystem.
#pragma once

#include "app/sound/audio_output.h"
#include "app/sound/output_callback.h"

#include <memory>

namespace brask::app {

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput() = default;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    ~SdlAudioOutput() override;

    std::optional<std::uint32_t> open(std::shared_ptr<MixerSlot> slot) override;
    bool play() override;
    void pause() override;
    std::optional<std::string> take_error() override;

    // The data callback SDL calls on its own thread: state.fill for the device's sample format.
    struct CallbackState {
        OutputCallbackState output;
        void (*fill)(OutputCallbackState&, unsigned char* stream, int bytes) = nullptr;
    };

private:
    bool subsystem_ = false;
    std::uint32_t device_ = 0;
    bool error_reported_ = false;
    std::unique_ptr<CallbackState> callback_;
};

} // namespace brask::app
