/*
 * Forwards a sound name to the context's sink; an empty sink drops it.
 */
#include "app/sounds.h"

#include "app/app_context.h"

namespace brask::app {

void play_sound(AppContext& context, std::string_view name) {
    if (context.sound) context.sound(name);
}

} // namespace brask::app
