// How much native stack the current thread has left, and continuing a computation on a freshly
// mapped stack segment (ucontext over an mmap'd region with a guard page) when it runs short.
#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

namespace brask::scheme {

// Stack that must remain for one more level of evaluation or of a recursive walk over data.
inline constexpr std::size_t stack_reserve = 131072;
// The size of each fresh segment.
inline constexpr std::size_t stack_segment = 4194304;

// The bytes left below the current frame, or nothing when the bounds of the thread's stack are unknown.
std::optional<std::size_t> remaining_stack();

namespace detail {
// The lowest frame address that still leaves stack_reserve bytes on the stack we run on; set on first
// use per thread and by each segment switch. The highest address when the thread's stack is unknown,
// so every check then asks for a segment.
extern __thread char* stack_floor;
char* read_stack_floor();
}  // namespace detail

// True when at least stack_reserve bytes remain: the check made before every evaluation.
inline bool has_stack_reserve() {
    char* floor = detail::stack_floor;
    if (!floor) floor = detail::read_stack_floor();
    // The stack pointer itself: asking for the frame address would keep a frame pointer in every caller
    // this is inlined into, and a local's address may lie on a checker's substitute stack.
#if defined(__x86_64__)
    char* sp;
    asm("mov %%rsp, %0" : "=r"(sp));
#elif defined(__aarch64__)
    char* sp;
    asm("mov %0, sp" : "=r"(sp));
#else
    char* sp = static_cast<char*>(__builtin_frame_address(0));
#endif
    return sp > floor;
}

// Runs fn(arg) on a new segment of the given size and returns when it has finished there.
void run_on_new_stack(std::size_t size, void (*fn)(void*), void* arg);

// Runs f on the current stack when at least stack_reserve bytes remain, otherwise on a new segment.
template <class F>
auto with_stack(F&& f) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    if (has_stack_reserve()) return f();
    if constexpr (std::is_void_v<R>) {
        run_on_new_stack(stack_segment, [](void* p) { (*static_cast<std::remove_reference_t<F>*>(p))(); }, &f);
    } else {
        std::optional<R> result;
        auto thunk = [&] { result.emplace(f()); };
        run_on_new_stack(stack_segment, [](void* p) { (*static_cast<decltype(thunk)*>(p))(); }, &thunk);
        return std::move(*result);
    }
}

}  // namespace brask::scheme
