/*
 * Builds values and answers questions about them. The constructors wrap new heap objects, and cons
 * and new_vector also report their size to note_allocation. The list helpers walk pairs through
 * their cdrs. is_eq compares identity by kind, while is_equal and deep_copy walk structure: they
 * follow cdrs in a loop and send each car or vector element that is itself a pair or vector
 * through with_stack. ListIter hands out a list's cars one pair at a time and stops at the first
 * non-pair.
 */
#include "scheme/value.h"

#include <cstring>

#include "scheme/builtin.h"
#include "scheme/closure.h"
#include "scheme/collector.h"
#include "scheme/native_stack.h"

namespace brask::scheme {

Value Value::new_string(std::string_view text) { return Value(String, new StringData(text)); }

Value Value::cons(Value car, Value cdr) {
    // Counts one unit per pair, while new_vector counts one plus its element count.
    note_allocation(1);
    return Value(Pair, new scheme::Pair(std::move(car), std::move(cdr)));
}

Value Value::list2(Value a, Value b) { return cons(std::move(a), cons(std::move(b), nil())); }

Value Value::from_vec(std::vector<Value> items) {
    Value list;
    // Consing from the back leaves the first item at the head: {a, b, c} becomes cons(a, cons(b,
    // cons(c, list))).
    for (auto it = items.rbegin(); it != items.rend(); ++it) list = cons(std::move(*it), std::move(list));
    return list;
}

Value Value::new_vector(std::vector<Value> items) {
    note_allocation(1 + items.size());
    return Value(Vector, new VectorData(std::move(items)));
}

Value Value::new_values(std::vector<Value> items) { return Value(Values, new ValuesData(std::move(items))); }

Value Value::new_hash_table() { return Value(HashTable, new scheme::HashTable()); }

Value Value::procedure(Ref<Closure> closure) { return Value(Procedure, closure.release_ownership()); }

Value Value::primitive(Ref<scheme::Builtin> builtin) { return Value(Primitive, builtin.release_ownership()); }

std::optional<Value> Value::car() const {
    if (kind_ != Pair) return std::nullopt;
    return as_pair().car;
}

std::optional<Value> Value::cdr() const {
    if (kind_ != Pair) return std::nullopt;
    return as_pair().cdr;
}

// An improper list such as (1 2 . 3) gives nullopt, and the empty list gives an empty vector.
std::optional<std::vector<Value>> Value::to_vec() const {
    std::vector<Value> items;
    const Value* at = this;
    while (at->kind_ == Pair) {
        items.push_back(at->as_pair().car);
        at = &at->as_pair().cdr;
    }
    if (at->kind_ != Nil) return std::nullopt;
    return items;
}

bool Value::is_list() const {
    const Value* at = this;
    while (at->kind_ == Pair) at = &at->as_pair().cdr;
    return at->kind_ == Nil;
}

bool Value::is_eq(const Value& other) const {
    // Values of different kinds are never eq, so the integer 1 and the float 1.0 differ.
    if (kind_ != other.kind_) return false;
    switch (kind_) {
    case Nil:
    case Unspecified: return true;
    case Boolean: return as_bool() == other.as_bool();
    case Integer: return payload_.integer == other.payload_.integer;
    // Floats compare by their bits, so 0.0 and -0.0 differ, while two NaNs with the same bits are
    // eq.
    case Float: return std::memcmp(&payload_.real, &other.payload_.real, sizeof(double)) == 0;
    case Symbol: return as_symbol() == other.as_symbol();
    case String:
        // Distinct string objects are eq only when both are empty.
        return payload_.object == other.payload_.object || (as_string().empty() && other.as_string().empty());
    case Pair:
    case Vector:
    case Procedure:
    case Primitive:
    case HashTable: return payload_.object == other.payload_.object;
    // A multiple-values object is not eq even to itself.
    case Values: return false;
    }
    return false;
}

namespace {

bool equal_walk(const Value& a, const Value& b);

// Cars and vector elements nest; a deep nesting continues on a new stack segment.
bool equal_nested(const Value& a, const Value& b) {
    if (!a.is_pair() && a.kind() != Value::Vector) return equal_walk(a, b);
    return with_stack([&] { return equal_walk(a, b); });
}

bool equal_walk(const Value& a, const Value& b) {
    const Value* x = &a;
    const Value* y = &b;
    // Along the cdrs in a loop, so long lists do not nest.
    while (x->kind() == Value::Pair && y->kind() == Value::Pair) {
        // Two walks that reach the same pair object share the whole rest of the list, so they are
        // equal from there on.
        if (x->heap_object() == y->heap_object()) return true;
        if (!equal_nested(x->as_pair().car, y->as_pair().car)) return false;
        x = &x->as_pair().cdr;
        y = &y->as_pair().cdr;
    }
    // At least one side has stopped being a pair. Strings compare by content, vectors element by
    // element, and everything else falls back to is_eq: for (1 2) against (1 3), the cars 2 and 3
    // fail is_eq.
    if (x->kind() == Value::String && y->kind() == Value::String) return x->as_string() == y->as_string();
    if (x->kind() == Value::Vector && y->kind() == Value::Vector) {
        const auto& xs = x->as_vector();
        const auto& ys = y->as_vector();
        if (xs.size() != ys.size()) return false;
        for (std::size_t i = 0; i < xs.size(); ++i)
            if (!equal_nested(xs[i], ys[i])) return false;
        return true;
    }
    return x->is_eq(*y);
}

Value copy_walk(const Value& v);

Value copy_nested(const Value& v) {
    // An atom, a string or hash table included, comes back as the same Value, and no new heap
    // object is made here for it.
    if (!v.is_pair() && v.kind() != Value::Vector) return v;
    return with_stack([&] { return copy_walk(v); });
}

Value copy_walk(const Value& v) {
    if (v.kind() == Value::Vector) {
        std::vector<Value> items;
        items.reserve(v.as_vector().size());
        for (const Value& item : v.as_vector()) items.push_back(copy_nested(item));
        return Value::new_vector(std::move(items));
    }
    if (!v.is_pair()) return v;
    // Copy the spine in a loop, the cars by nesting.
    std::vector<Value> cars;
    const Value* at = &v;
    while (at->is_pair()) {
        cars.push_back(copy_nested(at->as_pair().car));
        at = &at->as_pair().cdr;
    }
    // The tail after the last pair is copied too. For a proper list it is the empty list.
    Value result = copy_nested(*at);
    for (auto it = cars.rbegin(); it != cars.rend(); ++it) result = Value::cons(std::move(*it), std::move(result));
    return result;
}

}  // namespace

bool Value::is_equal(const Value& other) const { return equal_walk(*this, other); }

Value Value::deep_copy() const { return copy_walk(*this); }

std::optional<Value> ListIter::next() {
    if (!rest_.is_pair()) return std::nullopt;
    // The car and cdr are copied out before rest_ is reassigned, because reassigning rest_ may
    // release the pair they are read from.
    Value item = rest_.as_pair().car;
    Value rest = rest_.as_pair().cdr;
    rest_ = std::move(rest);
    return item;
}

}  // namespace brask::scheme
