// An unbounded first-in-first-out channel with one sender and one receiver. Sending never waits; the
// receiver waits until a deadline. Dropping either end closes the channel.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace brask::app {

template <typename T> class ChannelSender;
template <typename T> class ChannelReceiver;

namespace detail {
template <typename T> struct ChannelState {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<T> queue;
    bool sender_gone = false;
    bool receiver_gone = false;
};
} // namespace detail

template <typename T> class ChannelSender {
public:
    explicit ChannelSender(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}
    ChannelSender(ChannelSender&&) noexcept = default;
    ChannelSender& operator=(ChannelSender&& other) noexcept {
        close();
        state_ = std::move(other.state_);
        return *this;
    }
    ~ChannelSender() { close(); }

    // Queues value; false (and nothing queued) when the receiver is gone.
    bool send(T value) {
        {
            std::lock_guard lock(state_->mutex);
            if (state_->receiver_gone) {
                return false;
            }
            state_->queue.push_back(std::move(value));
        }
        state_->arrived.notify_one();
        return true;
    }

private:
    void close() {
        if (!state_) {
            return;
        }
        {
            std::lock_guard lock(state_->mutex);
            state_->sender_gone = true;
        }
        state_->arrived.notify_one();
        state_.reset();
    }

    std::shared_ptr<detail::ChannelState<T>> state_;
};

template <typename T> class ChannelReceiver {
public:
    explicit ChannelReceiver(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}
    ChannelReceiver(ChannelReceiver&&) noexcept = default;
    ChannelReceiver& operator=(ChannelReceiver&&) = delete;
    ~ChannelReceiver() {
        if (state_) {
            std::lock_guard lock(state_->mutex);
            state_->receiver_gone = true;
            state_->queue.clear();
        }
    }

    struct Received {
        enum class Kind { value, timed_out, closed } kind;
        std::optional<T> value;
    };

    // The next value, waiting until deadline at most. Values sent before the sender was dropped are still
    // delivered; after them the channel reports closed.
    template <typename Clock, typename Duration>
    Received receive_until(const std::chrono::time_point<Clock, Duration>& deadline) {
        std::unique_lock lock(state_->mutex);
        state_->arrived.wait_until(lock, deadline, [&] { return !state_->queue.empty() || state_->sender_gone; });
        if (!state_->queue.empty()) {
            Received received{Received::Kind::value, std::move(state_->queue.front())};
            state_->queue.pop_front();
            return received;
        }
        return Received{state_->sender_gone ? Received::Kind::closed : Received::Kind::timed_out, std::nullopt};
    }

private:
    std::shared_ptr<detail::ChannelState<T>> state_;
};

template <typename T> std::pair<ChannelSender<T>, ChannelReceiver<T>> make_channel() {
    auto state = std::make_shared<detail::ChannelState<T>>();
    return {ChannelSender<T>(state), ChannelReceiver<T>(state)};
}

} // namespace brask::app
