// The Scheme value: a 16-byte tagged variant whose heap kinds share their records by reference count,
// with the records behind the shared kinds and the small operations every part of the interpreter uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scheme/heap.h"
#include "scheme/result.h"
#include "scheme/symbol_table.h"

namespace brask::scheme {

struct StringData;
struct Pair;
struct VectorData;
struct HashTable;
struct ValuesData;
struct Closure;
struct Builtin;

class Value {
public:
    enum Kind : std::uint8_t {
        Nil,
        Boolean,
        Integer,
        Float,
        String,
        Symbol,
        Pair,
        Vector,
        Procedure,
        Primitive,
        HashTable,
        Values,
        Unspecified,
    };

    Value() noexcept : kind_(Nil) { payload_.integer = 0; }
    Value(const Value& other) noexcept : kind_(other.kind_), payload_(other.payload_) {
        if (is_heap()) retain(payload_.object);
    }
    Value(Value&& other) noexcept : kind_(other.kind_), payload_(other.payload_) { other.kind_ = Nil; }
    ~Value() {
        if (is_heap()) release(payload_.object);
    }
    Value& operator=(const Value& other) noexcept {
        Value copy(other);
        swap(copy);
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        Value moved(std::move(other));
        swap(moved);
        return *this;
    }
    void swap(Value& other) noexcept {
        std::swap(kind_, other.kind_);
        std::swap(payload_, other.payload_);
    }

    // Scalars.
    static Value nil() { return Value(); }
    static Value unspecified() { return Value(Unspecified); }
    static Value from_bool(bool b) {
        Value v(Boolean);
        v.payload_.integer = b ? 1 : 0;
        return v;
    }
    static Value from_integer(std::int64_t i) {
        Value v(Integer);
        v.payload_.integer = i;
        return v;
    }
    static Value from_float(double d) {
        Value v(Float);
        v.payload_.real = d;
        return v;
    }
    static Value symbol(SymbolId id) {
        Value v(Symbol);
        v.payload_.integer = id;
        return v;
    }

    // Heap kinds: each call makes a new record.
    static Value new_string(std::string_view text);
    static Value new_symbol(std::string_view name) { return symbol(intern(name)); }
    static Value cons(Value car, Value cdr);
    static Value list2(Value a, Value b);
    static Value from_vec(std::vector<Value> items);
    static Value new_vector(std::vector<Value> items);
    static Value new_values(std::vector<Value> items);
    static Value new_hash_table();
    static Value procedure(Ref<Closure> closure);
    static Value primitive(Ref<Builtin> builtin);

    Kind kind() const { return kind_; }
    bool is_heap() const { return (heap_kinds >> kind_) & 1u; }
    bool is_nil() const { return kind_ == Nil; }
    bool is_pair() const { return kind_ == Pair; }
    bool is_symbol() const { return kind_ == Symbol; }
    bool is_symbol(SymbolId id) const { return kind_ == Symbol && as_symbol() == id; }
    // Only the boolean false is false.
    bool is_false() const { return kind_ == Boolean && payload_.integer == 0; }
    bool is_true() const { return !is_false(); }

    // Unchecked access: the caller has tested the kind.
    bool as_bool() const { return payload_.integer != 0; }
    std::int64_t as_integer() const { return payload_.integer; }
    double as_float() const { return payload_.real; }
    SymbolId as_symbol() const { return static_cast<SymbolId>(payload_.integer); }
    const std::string& as_string() const;
    scheme::Pair& as_pair() const;
    std::vector<Value>& as_vector() const;
    scheme::HashTable& as_hash_table() const;
    const std::vector<Value>& as_values() const;
    Closure& as_closure() const;  // defined in closure.h
    scheme::Builtin& as_builtin() const;  // defined in builtin.h
    HeapObject* heap_object() const { return is_heap() ? payload_.object : nullptr; }

    Value clone() const { return *this; }
    std::optional<Value> car() const;
    std::optional<Value> cdr() const;
    // The elements of a proper list; nothing for anything else.
    std::optional<std::vector<Value>> to_vec() const;
    bool is_list() const;

    bool is_eq(const Value& other) const;
    bool is_equal(const Value& other) const;
    Value deep_copy() const;

    // Printing: display form (write = false) or write form (write = true).
    void print(std::string& out, bool write) const;
    std::string to_text(bool write) const;
    // The write form, as message templates show values.
    void fmt(std::string& sink) const { print(sink, true); }

private:
    // One bit per kind whose payload is a shared record: tested on every copy and destruction.
    static constexpr std::uint32_t heap_kinds = 1u << String | 1u << Pair | 1u << Vector | 1u << Procedure |
                                                1u << Primitive | 1u << HashTable | 1u << Values;

    explicit Value(Kind k) : kind_(k) { payload_.integer = 0; }
    Value(Kind k, HeapObject* object) : kind_(k) { payload_.object = object; }

    Kind kind_;
    // Booleans and symbols are kept as whole integers: a copy reads all eight bytes at once, and one
    // that follows a narrower write stalls the processor.
    union Payload {
        std::int64_t integer;
        double real;
        HeapObject* object;
    } payload_;
};

static_assert(sizeof(Value) == 16);

using EvalResult = Result<Value>;

struct StringData : HeapObject {
    explicit StringData(std::string_view t) : HeapObject(HeapKind::String), text(t) {}
    const std::string text;
};

namespace detail {
extern __thread SpareList spare_pairs;
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t spare_pair_limit = 0;
#else
inline constexpr std::size_t spare_pair_limit = 65536;
#endif
}  // namespace detail

struct Pair : HeapObject {
    Pair(Value a, Value d) : HeapObject(HeapKind::Pair), car(std::move(a)), cdr(std::move(d)) {}
    Value car;
    Value cdr;

    // Lists are made and dropped a pair at a time: dropped pairs are kept for reuse, up to a limit.
    static void* operator new(std::size_t size) { return take_spare(detail::spare_pairs, size); }
    static void operator delete(void* pair) { give_spare(detail::spare_pairs, detail::spare_pair_limit, pair); }
};

struct VectorData : HeapObject {
    explicit VectorData(std::vector<Value> i) : HeapObject(HeapKind::Vector), items(std::move(i)) {}
    std::vector<Value> items;
};

struct HashTable : HeapObject {
    HashTable() : HeapObject(HeapKind::HashTable) {}
    // Keyed by the write form of the key value.
    std::unordered_map<std::string, Value> entries;
};

struct ValuesData : HeapObject {
    explicit ValuesData(std::vector<Value> i) : HeapObject(HeapKind::Values), items(std::move(i)) {}
    std::vector<Value> items;  // never changed, except emptied by the cycle collector
};

inline const std::string& Value::as_string() const { return static_cast<StringData*>(payload_.object)->text; }
inline Pair& Value::as_pair() const { return *static_cast<scheme::Pair*>(payload_.object); }
inline std::vector<Value>& Value::as_vector() const { return static_cast<VectorData*>(payload_.object)->items; }
inline HashTable& Value::as_hash_table() const { return *static_cast<scheme::HashTable*>(payload_.object); }
inline const std::vector<Value>& Value::as_values() const { return static_cast<ValuesData*>(payload_.object)->items; }

// A cursor over the rest of a list; stops silently at an improper tail.
class ListIter {
public:
    explicit ListIter(Value list) : rest_(std::move(list)) {}
    std::optional<Value> next();
    const Value& rest() const { return rest_; }

private:
    Value rest_;
};

}  // namespace brask::scheme
