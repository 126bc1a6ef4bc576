// Environments of local variables and the closure record that lambda makes.
#pragma once

#include <cassert>
#include <cstdint>
#include <new>
#include <optional>
#include <utility>

#include "scheme/code.h"
#include "scheme/collector.h"
#include "scheme/value.h"

namespace brask::scheme {

struct EnvFrame;

namespace detail {
extern __thread SpareList spare_frames;
// Spare frames, at most this many; memory checkers see every frame go back to the allocator instead.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t spare_frame_limit = 0;
#else
inline constexpr std::size_t spare_frame_limit = 1024;
#endif
}  // namespace detail

// The innermost frame of local variables; the empty handle is the global environment.
using Environment = Ref<EnvFrame>;

struct Binding {
    SymbolId id;
    Value value;
};

// A frame's bindings in order of creation. The first few live inside the frame, so a call's frame is
// one allocation, and are only constructed as they are bound; more move to an array of their own.
class FrameBindings {
public:
    FrameBindings() = default;
    FrameBindings(const FrameBindings&) = delete;
    FrameBindings& operator=(const FrameBindings&) = delete;
    // Nothing reached while the values go sees them: the frame is empty by then.
    ~FrameBindings() {
        Binding* data = data_;
        std::uint32_t count = std::exchange(size_, 0);
        for (std::uint32_t i = 0; i < count; ++i) data[i].~Binding();
        if (data != inline_data()) ::operator delete(data);
    }

    Binding* begin() { return data_; }
    Binding* end() { return data_ + size_; }
    const Binding* begin() const { return data_; }
    const Binding* end() const { return data_ + size_; }
    std::size_t size() const { return size_; }

    void push_back(SymbolId id, Value value) {
        if (size_ < capacity_) {
            ::new (data_ + size_) Binding{id, std::move(value)};
            ++size_;
            return;
        }
        spill(id, std::move(value));
    }

    // The binding at `at` of a new frame whose first `at` are bound, `at` below four: it lies inside the
    // frame. The value is written in place after.
    Value& bind_inline(std::uint32_t at, SymbolId id) {
        assert(data_ == inline_data() && size_ == at && at < inline_capacity);
        Binding* binding = ::new (inline_data() + at) Binding{id, Value()};
        size_ = at + 1;
        return binding->value;
    }
    void bind_inline(std::uint32_t at, SymbolId id, const Value& value) {
        assert(data_ == inline_data() && size_ == at && at < inline_capacity);
        ::new (inline_data() + at) Binding{id, value};
        size_ = at + 1;
    }

    // The entry nearest the end with the id, or null.
    Binding* find(SymbolId id) {
        for (Binding* at = data_ + size_; at != data_;)
            if ((--at)->id == id) return at;
        return nullptr;
    }

    // Drops the bindings of a frame that holds at most Max, all inside it, with the loop unrolled.
    template <std::uint32_t Max>
    void clear_inline() {
        assert(data_ == inline_data() && size_ <= Max && Max <= inline_capacity);
        std::uint32_t count = std::exchange(size_, 0);
        for (std::uint32_t i = 0; i < Max; ++i)
            if (i < count) inline_data()[i].~Binding();
    }

    // The frame is empty before the values go, so nothing reached while they go sees them.
    void clear() {
        Binding* data = std::exchange(data_, inline_data());
        std::uint32_t count = std::exchange(size_, 0);
        capacity_ = inline_capacity;
        for (std::uint32_t i = 0; i < count; ++i) data[i].~Binding();
        if (data != inline_data()) ::operator delete(data);
    }

private:
    Binding* inline_data() { return std::launder(reinterpret_cast<Binding*>(inline_)); }

    // Moves the bindings to an array twice as large, then binds.
    [[gnu::noinline]] void spill(SymbolId id, Value value) {
        std::uint32_t capacity = 2 * capacity_;
        auto* data = static_cast<Binding*>(::operator new(capacity * sizeof(Binding)));
        for (std::uint32_t i = 0; i < size_; ++i) {
            ::new (data + i) Binding{data_[i].id, std::move(data_[i].value)};
            data_[i].~Binding();
        }
        if (data_ != inline_data()) ::operator delete(data_);
        data_ = data;
        capacity_ = capacity;
        ::new (data_ + size_) Binding{id, std::move(value)};
        ++size_;
    }

    static constexpr std::uint32_t inline_capacity = 4;
    alignas(Binding) unsigned char inline_[inline_capacity * sizeof(Binding)];
    Binding* data_ = inline_data();
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = inline_capacity;
};

struct EnvFrame : HeapObject {
    explicit EnvFrame(Environment p) : HeapObject(HeapKind::EnvFrame), parent(std::move(p)) { note_frame_made(); }
    struct OnStack {};
    EnvFrame(const Environment& p, OnStack) : HeapObject(HeapKind::EnvFrame), parent(p), on_stack(true) {
        note_frame_made();
    }
    ~EnvFrame() {
        note_frame_freed();
        if (unforeseen) --detail::unforeseen_frames;
    }
    // In order of creation; the same id may occur twice, and the entry nearest the end counts.
    FrameBindings bindings;
    Environment parent;
    // Set once a binding was added that analysed code did not foresee (a define from a plain expression,
    // a macro expansion): its slots are then found by name only.
    bool unforeseen = false;
    // Made on the native stack by the compiled call that owns it (see Lambda::stack_frame), which alone
    // destroys it.
    bool on_stack = false;

    // A frame is made and dropped by every call: dropped ones are kept for reuse, up to a limit.
    static void* operator new(std::size_t size) { return take_spare(detail::spare_frames, size); }
    static void operator delete(void* frame) { give_spare(detail::spare_frames, detail::spare_frame_limit, frame); }
};

struct Closure : Tracked {
    Closure() : Tracked(HeapKind::Closure) {}
    // The parameters and body, shared between every closure made from the same lambda; never changed.
    Ref<Code> code;
    const Lambda* lambda = nullptr;
    std::optional<SymbolId> name;
    Environment env;
};

inline Closure& Value::as_closure() const { return *static_cast<Closure*>(payload_.object); }

}  // namespace brask::scheme
