// Heap records shared by intrusive, non-atomic reference counts. The last release hands a record to a
// per-thread worklist, so freeing a long or deep structure never recurses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace brask::scheme {

enum class HeapKind : std::uint8_t { String, Pair, Vector, HashTable, Values, Closure, Builtin, EnvFrame, Code };

struct HeapObject {
    explicit HeapObject(HeapKind k) : kind(k) {}
    HeapObject(const HeapObject&) = delete;
    HeapObject& operator=(const HeapObject&) = delete;

    std::uint32_t refcount = 1;
    HeapKind kind;
    std::uint8_t gc_flags = 0;  // used by the cycle collector while it runs
};

// Frees the record once its count has dropped to zero (through the worklist).
void free_heap_object(HeapObject* object);

// GCC follows a value's scalar payload (say the boolean true, seen as the address 1) into these on
// paths where the value's kind already rules a heap record out, and warns about the access.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
inline void retain(HeapObject* object) { ++object->refcount; }
inline void release(HeapObject* object) {
    if (--object->refcount == 0) free_heap_object(object);
}
#pragma GCC diagnostic pop

namespace detail {
// Records of one kind dropped for reuse, a list per thread threaded through their own storage: frames
// and pairs are made and dropped in bursts.
struct SpareList {
    void* head;
    std::size_t count;
};
// Storage from the allocator, when no spare record is left.
void* new_record_storage(std::size_t size);
}  // namespace detail

// Storage for a record from the list, or from the allocator.
[[gnu::always_inline]] inline void* take_spare(detail::SpareList& list, std::size_t size) {
    if (void* record = list.head) {
        list.head = *static_cast<void**>(record);
        --list.count;
        return record;
    }
    return detail::new_record_storage(size);
}

// Keeps the storage of a dropped record, up to `limit` records; beyond, it goes back to the allocator.
[[gnu::always_inline]] inline void give_spare(detail::SpareList& list, std::size_t limit, void* record) {
    if (list.count >= limit) {
        ::operator delete(record);
        return;
    }
    *static_cast<void**>(record) = list.head;
    list.head = record;
    ++list.count;
}

// An owning handle to a heap record of type T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const Ref& other) : ptr_(other.ptr_) {
        if (ptr_) retain(ptr_);
    }
    Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ~Ref() {
        if (ptr_) release(ptr_);
    }
    Ref& operator=(Ref other) noexcept {
        std::swap(ptr_, other.ptr_);
        return *this;
    }

    // Takes over a count the caller already owns (a freshly made record starts at one).
    static Ref adopt(T* ptr) {
        Ref r;
        r.ptr_ = ptr;
        return r;
    }
    // Adds an owner to a record held elsewhere.
    static Ref share(T* ptr) {
        if (ptr) retain(ptr);
        return adopt(ptr);
    }

    T* get() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    T* release_ownership() { return std::exchange(ptr_, nullptr); }
    bool operator==(const Ref& other) const { return ptr_ == other.ptr_; }

private:
    T* ptr_ = nullptr;
};

template <class T, class... Args>
Ref<T> make_ref(Args&&... args) {
    return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace brask::scheme
