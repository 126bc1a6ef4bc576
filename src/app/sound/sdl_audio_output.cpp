#include "app/sound/sdl_audio_output.h"

#include <SDL.h>

#include <cstdint>
#include <span>

namespace brask::app {

namespace {

template <typename Sample> void fill_format(OutputCallbackState& state, unsigned char* stream, int bytes) {
    fill_output(state, std::span(reinterpret_cast<Sample*>(stream), static_cast<std::size_t>(bytes) / sizeof(Sample)));
}

void sdl_callback(void* user, Uint8* stream, int bytes) {
    auto* state = static_cast<SdlAudioOutput::CallbackState*>(user);
    state->fill(state->output, stream, bytes);
}

// The callback for a device sample format, or null for a format the program does not write. SDL has no
// 64-bit float format.
using Fill = void (*)(OutputCallbackState&, unsigned char*, int);
Fill fill_for(SDL_AudioFormat format) {
    switch (format) {
    case AUDIO_S16SYS: return &fill_format<std::int16_t>;
    case AUDIO_U16SYS: return &fill_format<std::uint16_t>;
    case AUDIO_S32SYS: return &fill_format<std::int32_t>;
    case AUDIO_F32SYS: return &fill_format<float>;
    default: return nullptr;
    }
}

} // namespace

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback, then releases it
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Nothing else in the program uses SDL: let it free its hints too.
        if (SDL_WasInit(0) == 0) {
            SDL_Quit();
        }
    }
    // SDL keeps per-thread data (its error text) that only its own threads free on exit.
    SDL_TLSCleanup();
}

std::optional<std::uint32_t> SdlAudioOutput::open(std::shared_ptr<MixerSlot> slot) {
    if (device_ != 0) {
        return std::nullopt;
    }
    if (!subsystem_) {
        // Without this hint SDL takes over SIGINT and SIGTERM, and Ctrl+C no longer ends the program.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return std::nullopt;
        }
        subsystem_ = true;
    }
    // Ask for the default device's own configuration; drivers that cannot tell take a common one, and
    // SDL_AUDIO_ALLOW_ANY_CHANGE lets the device answer with what it really uses.
    SDL_AudioSpec wanted{};
    char* name = nullptr;
    if (SDL_GetDefaultAudioInfo(&name, &wanted, 0) == 0) {
        SDL_free(name);
    } else {
        wanted = SDL_AudioSpec{};
        wanted.freq = 48000;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
    }
    wanted.samples = 0;  // SDL's default buffer size for the rate
    auto callback = std::make_unique<CallbackState>();
    wanted.callback = &sdl_callback;
    wanted.userdata = callback.get();

    SDL_AudioSpec got{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device == 0) {
        return std::nullopt;
    }
    const Fill fill = fill_for(got.format);
    if (fill == nullptr || got.freq <= 0) {
        SDL_CloseAudioDevice(device);
        return std::nullopt;
    }
    // The device starts paused, so SDL calls no callback before the state is complete.
    callback->output.slot = std::move(slot);
    callback->output.channels = got.channels > 0 ? got.channels : 1;
    callback->fill = fill;
    callback_ = std::move(callback);
    device_ = device;
    return static_cast<std::uint32_t>(got.freq);
}

bool SdlAudioOutput::play() {
    if (device_ == 0) {
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
}

void SdlAudioOutput::pause() {
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, 1);
    }
}

std::optional<std::string> SdlAudioOutput::take_error() {
    // SDL has no error callback; a device that went away shows as stopped.
    if (device_ == 0 || error_reported_ || SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) {
        return std::nullopt;
    }
    error_reported_ = true;
    return std::string("the audio output device stopped working");
}

} // namespace brask::app
