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
    }
}

}  // namespace

void free_heap_object(HeapObject* object) {
    Worklist& w = worklist;
    w.pending.push_back(object);
    if (w.draining) return;
    w.draining = true;
    while (!w.pending.empty()) {
        HeapObject* next = w.pending.back();
        w.pending.pop_back();
        destroy(next);
    }
    w.draining = false;
}

}  // namespace brask::scheme
