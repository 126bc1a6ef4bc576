// Waits (a few seconds at most) until a condition about the sound thread holds.
#pragma once

#include <chrono>
#include <thread>

namespace brask::app {

template <typename Done>
bool wait_until(Done done) {
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace brask::app
