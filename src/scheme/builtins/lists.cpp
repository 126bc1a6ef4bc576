// Pair and list builtins: accessors, constructors, measuring, cutting, joining and changing pairs in place.
#include "scheme/builtins/args.h"
#include "scheme/builtins/functions.h"

#include <algorithm>

namespace brask::scheme::builtins {

namespace {

// Applies the letters (a = car, d = cdr) from the last to the first; a non-pair on the way fails naming
// the letters and the argument as passed.
EvalResult cxr_walk(std::string_view letters, const Value& arg) {
    // The walk keeps a pointer into the argument instead of copying each intermediate value; a
    // failure reports the letters and the whole argument, not the part where the walk stopped, and
    // happens on the first step when the argument itself is not a pair.
    const Value* current = &arg;
    // Going backwards applies the letters innermost first: cadr has letters "ad", so (cadr '(1 2
    // 3)) takes the cdr first, giving (2 3), then the car, giving 2.
    for (auto letter = letters.rbegin(); letter != letters.rend(); ++letter) {
        if (!current->is_pair()) return make_error("c{}r: wrong type argument {}", {letters, arg});
        current = *letter == 'a' ? &current->as_pair().car : &current->as_pair().cdr;
    }
    return *current;
}

// Holding the literal in a structural type lets a string literal be a template argument, so each
// accessor is a separate function whose letters are fixed at compile time; N counts the
// terminating null character.
template <std::size_t N>
struct Letters {
    char text[N];
    constexpr Letters(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// The accessor named c{letters}r; the letters are the name without its first and last character.
template <Letters name>
EvalResult accessor(Interpreter&, Args args) {
    // The subtraction drops the terminating null: "caddr" gives N = 6, full has 5 characters, and
    // substr(1, 3) leaves "add".
    constexpr std::string_view full(name.text, sizeof(name.text) - 1);
    return cxr_walk(full.substr(1, full.size() - 2), args[0]);
}

// Follows k cdrs from the value; nothing when a step starts from a non-pair.
std::optional<Value> follow_cdrs(Value current, std::int64_t k) {
    // With k = 0 the loop does not run and the value comes back unchanged, which is what index 0
    // of list-tail and list-set! needs.
    for (std::int64_t i = 0; i < k; ++i) {
        // cdr() yields nothing on a non-pair, so a list shorter than k fails here, while a list
        // exactly k long returns its nil end.
        std::optional<Value> next = current.cdr();
        if (!next) return std::nullopt;
        current = std::move(*next);
    }
    return current;
}

} // namespace

// The same literal feeds both the stored name and the template argument, so the registered name
// and the letters walked cannot disagree.
#define BRASK_ACCESSOR(name) {name, &accessor<name>}
// 29 entries: 4 with two letters, 8 with three, 16 with four, plus caddddr; registry.cpp counts
// this size in its static_assert.
const Accessor accessors[29] = {
    BRASK_ACCESSOR("caar"),   BRASK_ACCESSOR("cadr"),   BRASK_ACCESSOR("cdar"),   BRASK_ACCESSOR("cddr"),
    BRASK_ACCESSOR("caaar"),  BRASK_ACCESSOR("caadr"),  BRASK_ACCESSOR("cadar"),  BRASK_ACCESSOR("caddr"),
    BRASK_ACCESSOR("cdaar"),  BRASK_ACCESSOR("cdadr"),  BRASK_ACCESSOR("cddar"),  BRASK_ACCESSOR("cdddr"),
    BRASK_ACCESSOR("caaaar"), BRASK_ACCESSOR("caaadr"), BRASK_ACCESSOR("caadar"), BRASK_ACCESSOR("caaddr"),
    BRASK_ACCESSOR("cadaar"), BRASK_ACCESSOR("cadadr"), BRASK_ACCESSOR("caddar"), BRASK_ACCESSOR("cadddr"),
    BRASK_ACCESSOR("cdaaar"), BRASK_ACCESSOR("cdaadr"), BRASK_ACCESSOR("cdadar"), BRASK_ACCESSOR("cdaddr"),
    BRASK_ACCESSOR("cddaar"), BRASK_ACCESSOR("cddadr"), BRASK_ACCESSOR("cdddar"), BRASK_ACCESSOR("cddddr"),
    BRASK_ACCESSOR("caddddr"),
};
#undef BRASK_ACCESSOR

EvalResult is_null(Interpreter&, Args args) { return Value::from_bool(args[0].is_nil()); }
EvalResult is_pair(Interpreter&, Args args) { return Value::from_bool(args[0].is_pair()); }
EvalResult is_list(Interpreter&, Args args) { return Value::from_bool(args[0].is_list()); }

EvalResult cons(Interpreter&, Args args) {
    return Value::cons(std::move(args[0]), std::move(args[1]));
}

EvalResult car(Interpreter&, Args args) {
    if (std::optional<Value> part = args[0].car()) return *part;
    return make_error("car: wrong type argument {}", {args[0]});
}

EvalResult cdr(Interpreter&, Args args) {
    if (std::optional<Value> part = args[0].cdr()) return *part;
    return make_error("cdr: wrong type argument {}", {args[0]});
}

EvalResult set_car(Interpreter&, Args args) {
    // The type check must come before as_pair(), which is only meaningful on a pair.
    if (std::optional<Error> error = check_pair("set-car!", args[0])) return *error;
    args[0].as_pair().car = std::move(args[1]);
    return Value::unspecified();
}

EvalResult set_cdr(Interpreter&, Args args) {
    if (std::optional<Error> error = check_pair("set-cdr!", args[0])) return *error;
    args[0].as_pair().cdr = std::move(args[1]);
    return Value::unspecified();
}

EvalResult list(Interpreter&, Args args) { return Value::from_vec(take_args(args)); }

EvalResult length(Interpreter&, Args args) {
    // Counted in place: scripts ask for lengths often, and no Scheme code runs meanwhile.
    std::int64_t count = 0;
    const Value* rest = &args[0];
    // Stops at the first non-pair: for (1 2 . 3) the count reaches 2 and rest is 3, which is not
    // nil, so the improper list is rejected.
    for (; rest->is_pair(); rest = &rest->as_pair().cdr) ++count;
    if (!rest->is_nil()) return expected("length", "list", args[0]);
    return Value::from_integer(count);
}

EvalResult append(Interpreter&, Args args) {
    if (args.empty()) return Value::nil();
    // The last argument is taken as is, without a list check, and becomes the tail: (append '(1)
    // 2) gives (1 . 2), and a single argument is returned unchanged.
    Value result = std::move(args.back());
    // i-- > 0 tests before decrementing, so the body sees indices size-2 down to 0 and each list
    // is prepended from the last one backwards.
    for (std::size_t i = args.size() - 1; i-- > 0;) {
        Checked<std::vector<Value>> items = expect_list("append", args[i]);
        if (!items) return items.error;
        // Consing a list's items from its end keeps their order: result (3) and items [1, 2] give
        // (2 3), then (1 2 3).
        for (auto item = items->rbegin(); item != items->rend(); ++item)
            result = Value::cons(std::move(*item), std::move(result));
    }
    return result;
}

EvalResult reverse(Interpreter&, Args args) {
    Checked<std::vector<Value>> items = expect_list("reverse", args[0]);
    if (!items) return items.error;
    Value result = Value::nil();
    // Consing in forward order builds the reversal: [1, 2, 3] gives (1), (2 1), (3 2 1). reverse!
    // is registered to this function too, so it also builds a new list.
    for (Value& item : *items) result = Value::cons(std::move(item), std::move(result));
    return result;
}

EvalResult list_tail(Interpreter&, Args args) {
    Checked<std::int64_t> k = expect_integer("list-tail", args[1]);
    if (!k) return k.error;
    if (std::optional<Value> tail = follow_cdrs(args[0], *k)) return *tail;
    return make_error("list-tail: index out of range");
}

EvalResult list_head(Interpreter&, Args args) {
    Checked<std::int64_t> k = expect_integer("list-head", args[1]);
    if (!k) return k.error;
    // A negative count, taken as unsigned, is more than any list holds.
    auto wanted = static_cast<std::uint64_t>(*k);
    std::vector<Value> items;
    ListIter it(args[0]);
    // A count of 0 returns the empty list without reading any element; running out of elements
    // before the count is reached fails.
    while (items.size() < wanted) {
        std::optional<Value> item = it.next();
        if (!item) return make_error("list-head: index out of range");
        items.push_back(std::move(*item));
    }
    return Value::from_vec(std::move(items));
}

EvalResult list_ref(Interpreter&, Args args) {
    Checked<std::int64_t> k = expect_integer("list-ref", args[1]);
    if (!k) return k.error;
    // A negative index, taken as unsigned, runs out on every list.
    auto skip = static_cast<std::uint64_t>(*k);
    ListIter it(args[0]);
    std::optional<Value> item;
    // The loop runs skip + 1 times so that the last next() yields the element at index k: k = 0
    // calls it once and returns the first element.
    for (std::uint64_t i = 0; i <= skip; ++i)
        if (!(item = it.next())) return make_error("list-ref: index {} out of range", {*k});
    return *item;
}

EvalResult list_set(Interpreter&, Args args) {
    Checked<std::int64_t> k = expect_integer("list-set!", args[1]);
    if (!k) return k.error;
    std::optional<Value> target = follow_cdrs(args[0], *k);
    if (!target) return make_error("list-set!: index out of range");
    // A list exactly k long leaves follow_cdrs at its nil end, which this pair check rejects
    // before the car is replaced.
    if (std::optional<Error> error = check_pair("list-set!", *target)) return *error;
    target->as_pair().car = std::move(args[2]);
    return Value::unspecified();
}

EvalResult last_pair(Interpreter&, Args args) {
    Value current = args[0];
    while (true) {
        std::optional<Value> next = current.cdr();
        // Stops at the pair whose cdr is not a pair: (1 2 . 3) gives (2 . 3). A non-pair argument
        // makes cdr() yield nothing and is returned itself.
        if (!next || !next->is_pair()) return current;
        current = std::move(*next);
    }
}

EvalResult last(Interpreter&, Args args) {
    Checked<std::vector<Value>> items = expect_list("last", args[0]);
    if (!items) return items.error;
    // expect_list accepts the empty list, so emptiness needs its own error here.
    if (items->empty()) return make_error("last: empty list");
    return items->back();
}

EvalResult drop_right(Interpreter&, Args args) {
    Checked<std::vector<Value>> items = expect_list("drop-right", args[0]);
    if (!items) return items.error;
    Checked<std::int64_t> n = expect_integer("drop-right", args[1]);
    if (!n) return n.error;
    auto dropped = static_cast<std::uint64_t>(*n);
    // A negative n, taken as unsigned, exceeds any size and empties the list; otherwise 3 items
    // with n = 1 are cut to 2.
    items->resize(dropped > items->size() ? 0 : items->size() - dropped);
    return Value::from_vec(std::move(*items));
}

EvalResult take_right(Interpreter&, Args args) {
    Checked<std::vector<Value>> items = expect_list("take-right", args[0]);
    if (!items) return items.error;
    Checked<std::int64_t> n = expect_integer("take-right", args[1]);
    if (!n) return n.error;
    // A negative n becomes a huge unsigned number, so min keeps every item; 5 items with n = 2
    // keep 2, erasing the first 3.
    auto kept = std::min<std::uint64_t>(items->size(), static_cast<std::uint64_t>(*n));
    items->erase(items->begin(), items->end() - static_cast<std::ptrdiff_t>(kept));
    return Value::from_vec(std::move(*items));
}

EvalResult make_list(Interpreter&, Args args) {
    Checked<std::int64_t> n = expect_integer("make-list", args[0]);
    if (!n) return n.error;
    if (std::optional<Error> error = check_count("make-list", *n)) return *error;
    Value fill = args.size() > 1 ? args[1] : Value::unspecified();
    Value result = Value::nil();
    // Builds from the tail, consing the same fill value n times; with one argument every element
    // is the unspecified value.
    for (std::int64_t i = 0; i < *n; ++i) result = Value::cons(fill, std::move(result));
    return result;
}

EvalResult list_copy(Interpreter&, Args args) {
    Checked<std::vector<Value>> items = expect_list("list-copy", args[0]);
    if (!items) return items.error;
    // The spine is rebuilt from the collected items; unlike copy-tree, the items themselves are
    // not passed through deep_copy.
    return Value::from_vec(std::move(*items));
}

EvalResult copy_tree(Interpreter&, Args args) { return args[0].deep_copy(); }

EvalResult iota(Interpreter&, Args args) {
    Checked<std::int64_t> count = expect_integer("iota", args[0]);
    if (!count) return count.error;
    // Defaults apply when start and step are absent; the assignment inside the condition parses
    // each one only when it is given.
    Checked<std::int64_t> start{0, {}};
    if (args.size() > 1 && !(start = expect_integer("iota", args[1]))) return start.error;
    Checked<std::int64_t> step{1, {}};
    if (args.size() > 2 && !(step = expect_integer("iota", args[2]))) return step.error;
    // The count is checked after start and step, so a malformed start or step is reported first,
    // and before reserve sizes the vector from the count.
    if (std::optional<Error> error = check_count("iota", *count)) return *error;
    std::vector<Value> items;
    items.reserve(static_cast<std::size_t>(*count));
    // The elements wrap around on overflow; unsigned arithmetic keeps that defined.
    auto element = static_cast<std::uint64_t>(*start);
    // Example: start 9223372036854775807 with step 1 gives that value, then -9223372036854775808.
    for (std::int64_t i = 0; i < *count; ++i, element += static_cast<std::uint64_t>(*step))
        items.push_back(Value::from_integer(static_cast<std::int64_t>(element)));
    return Value::from_vec(std::move(items));
}

} // namespace brask::scheme::builtins
