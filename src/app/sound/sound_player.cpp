/*
 * Starts the sound thread on the first accepted request and feeds it names over a channel. The
 * detached thread owns the receiving end and the output it builds, runs sound_thread, and signals
 * a shared ThreadEnd as its last step. The player keeps the sender and that ThreadEnd; on
 * destruction it closes the channel and waits briefly for the signal.
 */
#include "app/sound/sound_player.h"

#include "app/sound/sdl_audio_output.h"
#include "app/sound/sound_thread.h"

#include <pthread.h>

#include <condition_variable>
#include <mutex>
#include <utility>

namespace brask::app {

namespace {

constexpr std::chrono::seconds default_idle_wait{2};
constexpr std::chrono::milliseconds exit_grace{250};

} // namespace

// Set by the sound thread as its very last step, after the device is closed.
struct SoundPlayer::ThreadEnd {
    std::mutex mutex;
    std::condition_variable ended_signal;
    bool ended = false;

    void signal() {
        std::lock_guard lock(mutex);
        ended = true;
        ended_signal.notify_all();
    }
};

// The lambda runs on the sound thread, where make_output is called; an open output is checked for
// idleness after 2 seconds without a request.
SoundPlayer::SoundPlayer() : SoundPlayer([] { return std::make_unique<SdlAudioOutput>(); }, default_idle_wait) {}

SoundPlayer::SoundPlayer(OutputFactory make_output, std::chrono::milliseconds idle_wait)
    : make_output_(std::move(make_output)), idle_wait_(idle_wait) {}

SoundPlayer::~SoundPlayer() {
    // Dropping the sender makes the thread's receive report closed once the queued names are
    // drained; the thread is detached, so if it takes over 250 ms it finishes after this returns.
    sender_.reset();
    if (end_) {
        std::unique_lock lock(end_->mutex);
        end_->ended_signal.wait_for(lock, exit_grace, [&] { return end_->ended; });
    }
}

void SoundPlayer::play(std::string_view name) {
    const auto known = static_sound_name(name);
    if (!known) {
        return;
    }
    // Only one start is attempted; after a failure sender_ stays empty and every later request is
    // dropped.
    if (!thread_tried_) {
        thread_tried_ = true;
        start_thread();
    }
    if (sender_) {
        sender_->send(*known);  // false once the thread has ended: the request is dropped
    }
}

void SoundPlayer::start_thread() {
    auto [sender, receiver] = make_channel<std::string_view>();
    auto end = std::make_shared<ThreadEnd>();
    // Everything the thread owns; it frees this itself.
    struct Argument {
        ChannelReceiver<std::string_view> requests;
        OutputFactory make_output;
        std::chrono::milliseconds idle_wait;
        std::shared_ptr<ThreadEnd> end;
    };
    auto* argument = new Argument{std::move(receiver), make_output_, idle_wait_, end};
    const auto run = [](void* raw) -> void* {
        pthread_setname_np(pthread_self(), "sound");
        // end is copied out so it outlives the scope that destroys the output and the receiver,
        // which lets signal come only after the device is closed.
        std::shared_ptr<ThreadEnd> end;
        {
            std::unique_ptr<Argument> argument(static_cast<Argument*>(raw));
            end = argument->end;
            const std::unique_ptr<AudioOutput> output = argument->make_output();
            sound_thread(argument->requests, *output, argument->idle_wait);
        }
        end->signal();
        return nullptr;
    };
    pthread_t thread;
    if (pthread_create(&thread, nullptr, run, argument) != 0) {
        delete argument;
        return;
    }
    pthread_detach(thread);
    sender_.emplace(std::move(sender));
    end_ = std::move(end);
}

} // namespace brask::app
