// One callback of the window: at most one handler, replaced by the next one installed. Raising it without a
// handler does nothing and yields the result type's zero (false for board-key).
#pragma once

#include <QtGlobal>
#include <functional>
#include <utility>

namespace brask::window {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;

    // Replacing the handler of a callback that is running would free the function that runs.
    void install(Handler handler) {
        if (running_ > 0) qFatal("a window callback's handler was replaced while the callback ran");
        handler_ = std::move(handler);
    }

    R raise(Args... args) {
        if (!handler_) return R();
        ++running_;
        struct Done {
            int& running;
            ~Done() { --running; }
        } done{running_};
        return handler_(std::forward<Args>(args)...);
    }

private:
    Handler handler_;
    int running_ = 0;
};

} // namespace brask::window
