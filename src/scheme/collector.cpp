#include "scheme/collector.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "scheme/builtin.h"
#include "scheme/closure.h"
#include "scheme/value.h"

namespace brask::scheme {

namespace {

constexpr std::uint8_t in_set = 1;
constexpr std::uint8_t reachable = 2;
constexpr std::uint8_t rooted = 4;
// The least budget between two collections, so a small heap is not walked over and over.
constexpr std::size_t minimum_budget = 65536;

struct Registry {
    Tracked* head = nullptr;
    std::size_t count = 0;
    bool collecting = false;
    std::vector<const RootTable*> roots;
};

thread_local Registry registry;

bool may_hold_references(const HeapObject* object) {
    return object->kind != HeapKind::String && object->kind != HeapKind::Builtin;
}

// The values analysed code holds: its constants and the expressions and bodies as written. A program can
// put a closure into them (eval of built code quoting a pair that holds the closure, or set-car! on a
// quoted list), so code takes part in cycles like any container.
template <class F>
void for_each_code_value(Code& code, F&& f) {
    for (Node& node : code.nodes) f(node.datum);
    for (Lambda& lambda : code.lambdas)
        if (lambda.body) f(lambda.body);
}

template <class F>
void for_each_child(HeapObject* object, F&& f) {
    auto value = [&](const Value& v) {
        if (HeapObject* child = v.heap_object()) f(child);
    };
    switch (object->kind) {
    case HeapKind::String:
    case HeapKind::Builtin: break;
    case HeapKind::Code:
        // The code of a closure bound in a global is live, and so is all it holds: those values count as
        // held from outside, and the walk over the source of the loaded scripts is spared.
        if (object->gc_flags & rooted) break;
        for_each_code_value(*static_cast<Code*>(object), [&](const auto& held) {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, Value>) value(held);
            else f(held.get());
        });
        break;
    case HeapKind::Pair: {
        auto* pair = static_cast<Pair*>(object);
        value(pair->car);
        value(pair->cdr);
        break;
    }
    case HeapKind::Vector:
        for (const Value& item : static_cast<VectorData*>(object)->items) value(item);
        break;
    case HeapKind::HashTable:
        for (const auto& entry : static_cast<HashTable*>(object)->entries) value(entry.second);
        break;
    case HeapKind::Values:
        for (const Value& item : static_cast<ValuesData*>(object)->items) value(item);
        break;
    case HeapKind::Closure: {
        auto* closure = static_cast<Closure*>(object);
        if (closure->env) f(closure->env.get());
        if (closure->code) f(closure->code.get());
        break;
    }
    case HeapKind::EnvFrame: {
        auto* frame = static_cast<EnvFrame*>(object);
        for (const Binding& binding : frame->bindings) value(binding.value);
        if (frame->parent) f(frame->parent.get());
        break;
    }
    }
}

// How many fields a walk over the record reads.
std::size_t scan_size(HeapObject* object) {
    switch (object->kind) {
    case HeapKind::Vector: return 1 + static_cast<VectorData*>(object)->items.size();
    case HeapKind::Values: return 1 + static_cast<ValuesData*>(object)->items.size();
    case HeapKind::HashTable: return 1 + static_cast<HashTable*>(object)->entries.size();
    case HeapKind::EnvFrame: return 1 + static_cast<EnvFrame*>(object)->bindings.size();
    case HeapKind::Code: return 1 + static_cast<Code*>(object)->nodes.size() + static_cast<Code*>(object)->lambdas.size();
    default: return 1;
    }
}

// Drops every reference the record holds; the records it held are released as usual.
void clear_references(HeapObject* object) {
    switch (object->kind) {
    case HeapKind::String:
    case HeapKind::Builtin: break;
    case HeapKind::Code:
        for_each_code_value(*static_cast<Code*>(object), [](auto& held) { held = {}; });
        break;
    case HeapKind::Pair: {
        auto* pair = static_cast<Pair*>(object);
        pair->car = Value();
        pair->cdr = Value();
        break;
    }
    case HeapKind::Vector: std::vector<Value>().swap(static_cast<VectorData*>(object)->items); break;
    case HeapKind::HashTable: static_cast<HashTable*>(object)->entries.clear(); break;
    case HeapKind::Values: std::vector<Value>().swap(static_cast<ValuesData*>(object)->items); break;
    case HeapKind::Closure: {
        auto* closure = static_cast<Closure*>(object);
        closure->code = nullptr;
        closure->env = nullptr;
        break;
    }
    case HeapKind::EnvFrame: {
        auto* frame = static_cast<EnvFrame*>(object);
        frame->bindings.clear();
        frame->parent = nullptr;
        break;
    }
    }
}

}  // namespace

Tracked::Tracked(HeapKind k) : HeapObject(k) {
    Registry& r = registry;
    gc_next = r.head;
    if (r.head) r.head->gc_prev = this;
    r.head = this;
    ++r.count;
    note_allocation(1);
}

Tracked::~Tracked() {
    Registry& r = registry;
    if (gc_prev) gc_prev->gc_next = gc_next;
    else r.head = gc_next;
    if (gc_next) gc_next->gc_prev = gc_prev;
    --r.count;
}

namespace detail {
__thread std::size_t allocated_units = 0;
__thread std::size_t collection_budget = minimum_budget;
__thread std::size_t live_frames = 0;
__thread std::size_t unforeseen_frames = 0;
}  // namespace detail

void add_root_table(const RootTable* table) { registry.roots.push_back(table); }

void remove_root_table(const RootTable* table) { std::erase(registry.roots, table); }

namespace {

// Sets or clears the mark on the code of every closure a global binds.
void mark_rooted_code(bool on) {
    for (const RootTable* table : registry.roots)
        for (const std::optional<Value>& bound : *table) {
            HeapObject* object = bound ? bound->heap_object() : nullptr;
            if (!object || object->kind != HeapKind::Closure) continue;
            if (Code* code = static_cast<Closure*>(object)->code.get()) {
                if (on) code->gc_flags |= rooted;
                else code->gc_flags &= ~rooted;
            }
        }
}

}  // namespace

std::size_t tracked_count() { return registry.count + detail::live_frames; }

// Trial deletion: within the records reachable from closures, subtract the references they
// hold on each other; whatever still has a count left is held from outside (a global, a C++ local, the
// host, a C++ local of the evaluator or of a builtin) and keeps alive everything it reaches. The rest is
// held only by cycles.
std::size_t collect_cycles() {
    Registry& r = registry;
    if (r.collecting) return 0;
    r.collecting = true;

    mark_rooted_code(true);
    std::vector<HeapObject*> all;
    std::vector<HeapObject*> stack;
    auto visit = [&](HeapObject* object) {
        if (!may_hold_references(object) || (object->gc_flags & in_set)) return;
        object->gc_flags |= in_set;
        all.push_back(object);
        stack.push_back(object);
    };
    for (Tracked* t = r.head; t; t = t->gc_next) visit(t);
    while (!stack.empty()) {
        HeapObject* object = stack.back();
        stack.pop_back();
        for_each_child(object, visit);
    }

    for (HeapObject* object : all)
        for_each_child(object, [](HeapObject* child) {
            if (child->gc_flags & in_set) --child->refcount;
        });
    for (HeapObject* object : all) {
        if (object->refcount > 0 && !(object->gc_flags & reachable)) {
            object->gc_flags |= reachable;
            stack.push_back(object);
        }
    }
    while (!stack.empty()) {
        HeapObject* object = stack.back();
        stack.pop_back();
        for_each_child(object, [&](HeapObject* child) {
            if ((child->gc_flags & in_set) && !(child->gc_flags & reachable)) {
                child->gc_flags |= reachable;
                stack.push_back(child);
            }
        });
    }
    for (HeapObject* object : all)
        for_each_child(object, [](HeapObject* child) {
            if (child->gc_flags & in_set) ++child->refcount;
        });

    std::vector<HeapObject*> garbage;
    std::size_t live_work = 0;
    for (HeapObject* object : all) {
        if (object->gc_flags & reachable) live_work += scan_size(object);
        else garbage.push_back(object);
        object->gc_flags = 0;
    }
    all.clear();
    mark_rooted_code(false);
    // Hold every garbage record while the cycles are cut, then let them go.
    for (HeapObject* object : garbage) retain(object);
    for (HeapObject* object : garbage) clear_references(object);
    for (HeapObject* object : garbage) release(object);

    // The next collection waits until as much has been made as the next walk over what survived costs.
    detail::allocated_units = 0;
    detail::collection_budget = std::max(minimum_budget, live_work);
    r.collecting = false;
    return garbage.size();
}

}  // namespace brask::scheme
