// The board's keyboard commands and their words: the window decides a key into one of them and sends
// its word through `board-key`.
#pragma once

#include "engine/view/board_key.h"

namespace brask::window {

using engine::BoardKey;
using engine::board_key_from_word;
using engine::board_key_word;

} // namespace brask::window
