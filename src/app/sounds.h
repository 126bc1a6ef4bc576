// The shell's side of the sounds: where requests go, and the request itself.
#pragma once

#include "app/sound/sound_names.h"

#include <functional>
#include <string_view>

namespace brask::app {

class AppContext;

// Takes one of the four static sound names; the program's sends it to the sound thread.
using SoundSink = std::function<void(std::string_view)>;

// Sends the sound when the context has somewhere to send it. Callers check the "sound" setting first.
void play_sound(AppContext& context, std::string_view name);

} // namespace brask::app
