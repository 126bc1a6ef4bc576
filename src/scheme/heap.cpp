#include "scheme/heap.h"

#include <vector>

#include "scheme/builtin.h"
#include "scheme/closure.h"
#include "scheme/value.h"

namespace brask::scheme {

namespace {

struct Worklist {
    std::vector<HeapObject*> pending;
    bool draining = false;
};

thread_local Worklist worklist;

// The one switch through which every record is destroyed. Its fields release their records, which
// only land on the worklist while it drains, so nothing recurses.
void destroy(HeapObject* object) {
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

// Spare frames, at most this many; memory checkers see every frame go back to the allocator instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t spare_frame_limit = 0;
#else
constexpr std::size_t spare_frame_limit = 1024;
#endif

struct SpareFrames {
    std::vector<void*> frames;
    ~SpareFrames() {
        for (void* frame : frames) ::operator delete(frame);
    }
};

thread_local SpareFrames spare_frames;

}  // namespace

void* EnvFrame::operator new(std::size_t size) {
    std::vector<void*>& spare = spare_frames.frames;
    if (spare.empty()) return ::operator new(size);
    void* frame = spare.back();
    spare.pop_back();
    return frame;
}

void EnvFrame::operator delete(void* frame) {
    std::vector<void*>& spare = spare_frames.frames;
    if (spare.size() < spare_frame_limit) spare.push_back(frame);
    else ::operator delete(frame);
}

void free_heap_object(HeapObject* object) {
    Worklist& w = worklist;
    if (w.draining) {
        w.pending.push_back(object);
        return;
    }
    w.draining = true;
    destroy(object);
    while (!w.pending.empty()) {
        HeapObject* next = w.pending.back();
        w.pending.pop_back();
        destroy(next);
    }
    w.draining = false;
}

}  // namespace brask::scheme
