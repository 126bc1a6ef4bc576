#include "scheme/heap.h"

#include <vector>

#include "scheme/builtin.h"
#include "scheme/closure.h"
#include "scheme/value.h"

namespace brask::scheme {

namespace {

// Only the flag is read on every free; the list is reached while draining.
__thread bool draining = false;
thread_local std::vector<HeapObject*> pending;

// The one switch through which every record is destroyed. Its fields release their records, which
// only land on the worklist while it drains, so nothing recurses.
[[gnu::always_inline]] inline void destroy(HeapObject* object) {
    switch (object->kind) {
    case HeapKind::String: delete static_cast<StringData*>(object); break;
    case HeapKind::Pair: delete static_cast<Pair*>(object); break;
    case HeapKind::Vector: delete static_cast<VectorData*>(object); break;
    case HeapKind::HashTable: delete static_cast<HashTable*>(object); break;
    case HeapKind::Values: delete static_cast<ValuesData*>(object); break;
    case HeapKind::Closure: delete static_cast<Closure*>(object); break;
    case HeapKind::Builtin: delete static_cast<Builtin*>(object); break;
    case HeapKind::EnvFrame: delete static_cast<EnvFrame*>(object); break;
    case HeapKind::Code: delete static_cast<Code*>(object); break;
    }
}

void free_spare(detail::SpareList& list, std::size_t limit) {
    while (void* record = list.head) {
        list.head = *static_cast<void**>(record);
        ::operator delete(record);
    }
    // Records freed later in the thread's end go straight back to the allocator.
    list.count = limit;
}

struct SpareRecords {
    bool reached = false;
    ~SpareRecords() {
        free_spare(detail::spare_frames, detail::spare_frame_limit);
        free_spare(detail::spare_pairs, detail::spare_pair_limit);
    }
};

// Frees the spare frames and pairs when the thread ends; first reached when a frame or a pair comes
// from the allocator, before any can become spare.
thread_local SpareRecords spare_owner;

}  // namespace

namespace detail {

__thread SpareList spare_frames = {nullptr, 0};
__thread SpareList spare_pairs = {nullptr, 0};

void* new_record_storage(std::size_t size) {
    spare_owner.reached = true;
    return ::operator new(size);
}

}  // namespace detail

void free_heap_object(HeapObject* object) {
    if (draining) {
        pending.push_back(object);
        return;
    }
    draining = true;
    destroy(object);
    if (!pending.empty()) {
        std::vector<HeapObject*>& work = pending;
        while (!work.empty()) {
            HeapObject* next = work.back();
            work.pop_back();
            destroy(next);
        }
    }
    draining = false;
}

}  // namespace brask::scheme
