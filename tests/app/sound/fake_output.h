// An audio output for tests: records what the sound thread asks of it and lets the test pull samples as a
// device would.
#pragma once

#include "app/sound/audio_output.h"
#include "app/sound/output_callback.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace brask::app::testing_support {

// Shared between the test and the fake outputs the sound thread makes.
struct OutputLog {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> events;
    std::shared_ptr<MixerSlot> slot;
    std::optional<std::uint32_t> rate = 48000;  // what open answers; nothing: no usable output
    std::optional<std::string> pending_error;
    int outputs_made = 0;

    void add(std::string event) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        changed.notify_all();
    }

    int made() {
        std::lock_guard lock(mutex);
        return outputs_made;
    }

    std::vector<std::string> snapshot() {
        std::lock_guard lock(mutex);
        return events;
    }

    // Waits (a few seconds at most) until the events are exactly expected.
    bool wait_for(const std::vector<std::string>& expected) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return events == expected; });
    }

    // Plays n frames of the Mixer as the device's callback would.
    void pull(std::size_t frames) {
        std::shared_ptr<MixerSlot> target;
        {
            std::lock_guard lock(mutex);
            target = slot;
        }
        OutputCallbackState state{target, 1, {}};
        std::vector<float> out(frames);
        fill_output<float>(state, out);
    }
};

class FakeOutput final : public AudioOutput {
public:
    explicit FakeOutput(std::shared_ptr<OutputLog> log) : log_(std::move(log)) {
        std::lock_guard lock(log_->mutex);
        ++log_->outputs_made;
    }
    ~FakeOutput() override {
        if (open_) {
            log_->add("close");
        }
    }

    std::optional<std::uint32_t> open(std::shared_ptr<MixerSlot> slot) override {
        std::optional<std::uint32_t> rate;
        {
            std::lock_guard lock(log_->mutex);
            rate = log_->rate;
            if (rate) {
                log_->slot = std::move(slot);
            }
        }
        open_ = rate.has_value();
        log_->add(open_ ? "open" : "open failed");
        return rate;
    }
    bool play() override {
        log_->add("play");
        return true;
    }
    void pause() override { log_->add("pause"); }
    std::optional<std::string> take_error() override {
        std::lock_guard lock(log_->mutex);
        return std::exchange(log_->pending_error, std::nullopt);
    }

private:
    std::shared_ptr<OutputLog> log_;
    bool open_ = false;
};

} // namespace brask::app::testing_support
