// Environments of local variables and the closure record that lambda makes.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "scheme/collector.h"
#include "scheme/value.h"

namespace brask::scheme {

struct EnvFrame;

// The innermost frame of local variables; the empty handle is the global environment.
using Environment = Ref<EnvFrame>;

struct EnvFrame : Tracked {
    explicit EnvFrame(Environment p) : Tracked(HeapKind::EnvFrame), parent(std::move(p)) {}
    // In order of creation; the same id may occur twice, and the entry nearest the end counts.
    std::vector<std::pair<SymbolId, Value>> bindings;
    Environment parent;
};

struct Closure : Tracked {
    Closure() : Tracked(HeapKind::Closure) {}
    std::vector<SymbolId> params;
    std::optional<SymbolId> name;
    std::optional<SymbolId> rest;
    // Shared between a closure and its named copies; never changed.
    Ref<VectorData> body;
    Environment env;
};

inline Closure& Value::as_closure() const { return *static_cast<Closure*>(payload_.object); }

}  // namespace brask::scheme
