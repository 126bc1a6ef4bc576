// The cycle collector for frames and closures: a closure bound in the frame it captures (named let,
// letrec, internal define) keeps that frame alive and the frame keeps it, so reference counting alone
// never frees the pair. Frames and closures register here; a collection finds the heap records that
// only such cycles keep alive and frees them. It runs only while no evaluation is active on the thread.
#pragma once

#include <cstddef>

#include "scheme/heap.h"

namespace brask::scheme {

// A record the collector starts its search from (frames and closures).
struct Tracked : HeapObject {
    explicit Tracked(HeapKind k);
    ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    Tracked* gc_prev = nullptr;
    Tracked* gc_next = nullptr;
};

// Collects when the number of live frames and closures has grown well past what survived the last
// collection, so the cost stays in proportion to the garbage made.
void maybe_collect_cycles();

namespace detail {
extern __thread std::size_t active_evaluations;
}

// Counts evaluations in progress on this thread; the collector never runs inside one, and may run when
// the last one ends.
class ActiveEvaluation {
public:
    ActiveEvaluation() { ++detail::active_evaluations; }
    ~ActiveEvaluation() {
        if (--detail::active_evaluations == 0) maybe_collect_cycles();
    }
    ActiveEvaluation(const ActiveEvaluation&) = delete;
    ActiveEvaluation& operator=(const ActiveEvaluation&) = delete;
};

// Frees every frame, closure and container that only cycles keep alive. Does nothing while an
// evaluation is active. Returns the number of records freed.
std::size_t collect_cycles();

// The number of frames and closures alive on this thread.
std::size_t tracked_count();

}  // namespace brask::scheme
