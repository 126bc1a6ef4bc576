// The cycle collector for frames and closures: a closure bound in the frame it captures (named let,
// letrec, internal define) keeps that frame alive and the frame keeps it, so reference counting alone
// never frees the pair. Every such cycle runs through a closure, so closures register here; a
// collection finds the heap records that only cycles keep alive and frees them. It runs inside long
// evaluations too, at safe points: places where every reference the evaluator and its callers hold is
// a counted one, so what the C++ side holds counts as held from outside.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "scheme/heap.h"

namespace brask::scheme {

class Value;

// A table of global bindings, held for as long as it is registered: what it binds is live.
using RootTable = std::vector<std::optional<Value>>;
void add_root_table(const RootTable* table);
void remove_root_table(const RootTable* table);

// A record the collector starts its search from (closures).
struct Tracked : HeapObject {
    explicit Tracked(HeapKind k);
    ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    Tracked* gc_prev = nullptr;
    Tracked* gc_next = nullptr;
};

namespace detail {
// Records and vector elements made since the last collection, and how many may be made before the next.
extern __thread std::size_t allocated_units;
extern __thread std::size_t collection_budget;
extern __thread std::size_t live_frames;
// Frames alive with an unforeseen binding (see EnvFrame): while there are none, analysed code trusts
// every slot without looking at the frames on the way.
extern __thread std::size_t unforeseen_frames;
}  // namespace detail

// Frees every frame, closure and container that only cycles keep alive; safe wherever every reference
// held is counted. Returns the number of records freed.
std::size_t collect_cycles();

inline void note_allocation(std::size_t units) { detail::allocated_units += units; }
inline void note_frame_made() {
    ++detail::live_frames;
    ++detail::allocated_units;
}
inline void note_frame_freed() { --detail::live_frames; }

// Called at a safe point, before making `upcoming` more units: collects once the units made since the
// last collection outgrow the budget, which follows the work the last collection did, so the cost
// stays in proportion to what is made and garbage never grows far past what is live.
inline void collect_if_due(std::size_t upcoming = 0) {
    if (detail::allocated_units + upcoming > detail::collection_budget) collect_cycles();
}

// The number of frames and closures alive on this thread.
std::size_t tracked_count();

}  // namespace brask::scheme
