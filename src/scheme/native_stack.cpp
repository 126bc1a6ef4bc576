#include "scheme/native_stack.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#define BRASK_ASAN 1
#else
#define BRASK_ASAN 0
#endif

namespace brask::scheme {

namespace {

constexpr std::size_t unlimited_stack = 8u << 20;

struct ThreadStack {
    bool read = false;
    char* low = nullptr;  // null: unknown
};

struct Segment {
    char* base = nullptr;  // start of the mapping; its first page is the guard
    std::size_t size = 0;  // usable bytes above the guard
};

// One segment kept for reuse, so a recursion that keeps crossing a segment boundary does not map and
// unmap on every crossing. Unmapped when the thread ends.
struct SpareSegment {
    Segment segment;
    ~SpareSegment();
};

struct Call {
    void (*fn)(void*);
    void* arg;
    ucontext_t caller;
    ucontext_t callee;
    void* fake_stack = nullptr;
    const void* caller_bottom = nullptr;
    std::size_t caller_size = 0;
};

thread_local ThreadStack thread_stack;
thread_local char* segment_low = nullptr;  // usable low end of the segment we run on; null on the thread's own stack
thread_local SpareSegment spare;
thread_local Call* current_call = nullptr;

std::size_t page_size() {
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

void unmap(const Segment& s) {
    if (s.base) munmap(s.base, s.size + page_size());
}

SpareSegment::~SpareSegment() { unmap(segment); }

void read_thread_stack() {
    thread_stack.read = true;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
    void* addr = nullptr;
    std::size_t size = 0;
    if (pthread_attr_getstack(&attr, &addr, &size) == 0 && addr && size) {
        char* high = static_cast<char*>(addr) + size;
        if (getpid() == gettid()) {
            // The main thread grows up to its resource limit; an unlimited stack counts as 8 MiB.
            rlimit limit{};
            std::size_t cap = unlimited_stack;
            if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
                cap = static_cast<std::size_t>(limit.rlim_cur);
            if (size > cap) size = cap;
        }
        thread_stack.low = high - size;
    }
    pthread_attr_destroy(&attr);
}

[[gnu::noinline]] Segment map_segment(std::size_t size) {
    if (spare.segment.base && spare.segment.size == size) {
        Segment s = spare.segment;
        spare.segment = {};
        return s;
    }
    std::size_t guard = page_size();
    void* p = mmap(nullptr, size + guard, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (p == MAP_FAILED) std::abort();  // out of memory ends the process
    // The lowest page stays inaccessible, so running off the segment faults instead of corrupting memory.
    mprotect(p, guard, PROT_NONE);
    return Segment{static_cast<char*>(p), size};
}

[[gnu::noinline]] void unmap_or_keep(const Segment& s) {
#if BRASK_ASAN
    // Frames left on the segment may still be marked as poisoned; the next user starts clean.
    ASAN_UNPOISON_MEMORY_REGION(s.base + page_size(), s.size);
#endif
    if (!spare.segment.base) {
        spare.segment = s;
        return;
    }
    unmap(s);
}

void segment_entry() {
    Call* call = current_call;
#if BRASK_ASAN
    __sanitizer_finish_switch_fiber(nullptr, &call->caller_bottom, &call->caller_size);
#endif
    call->fn(call->arg);
#if BRASK_ASAN
    // This fiber ends here: no fake stack to keep.
    __sanitizer_start_switch_fiber(nullptr, call->caller_bottom, call->caller_size);
#endif
    // Returning resumes the caller through uc_link.
}

char* floor_above(char* low) { return low ? low + stack_reserve : reinterpret_cast<char*>(UINTPTR_MAX); }

}  // namespace

namespace detail {

__thread char* stack_floor = nullptr;

char* read_stack_floor() {
    if (!thread_stack.read) read_thread_stack();
    stack_floor = floor_above(segment_low ? segment_low : thread_stack.low);
    return stack_floor;
}

}  // namespace detail

std::optional<std::size_t> remaining_stack() {
    char* sp = static_cast<char*>(__builtin_frame_address(0));
    char* low = segment_low;
    if (!low) {
        if (!thread_stack.read) read_thread_stack();
        low = thread_stack.low;
        if (!low) return std::nullopt;
    }
    return sp > low ? static_cast<std::size_t>(sp - low) : 0;
}

void run_on_new_stack(std::size_t size, void (*fn)(void*), void* arg) {
    Segment segment = map_segment(size);
    char* usable = segment.base + page_size();

    Call call{fn, arg, {}, {}};
    if (getcontext(&call.callee) != 0) std::abort();
    call.callee.uc_stack.ss_sp = usable;
    call.callee.uc_stack.ss_size = size;
    call.callee.uc_link = &call.caller;
    makecontext(&call.callee, segment_entry, 0);

    char* outer_low = segment_low;
    char* outer_floor = detail::stack_floor;
    Call* outer_call = current_call;
    segment_low = usable;
    detail::stack_floor = floor_above(usable);
    current_call = &call;
#if BRASK_ASAN
    __sanitizer_start_switch_fiber(&call.fake_stack, usable, size);
#endif
    if (swapcontext(&call.caller, &call.callee) != 0) std::abort();
#if BRASK_ASAN
    __sanitizer_finish_switch_fiber(call.fake_stack, nullptr, nullptr);
#endif
    segment_low = outer_low;
    detail::stack_floor = outer_floor;
    current_call = outer_call;
    unmap_or_keep(segment);
}

}  // namespace brask::scheme
