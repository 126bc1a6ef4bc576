// Higher-order list builtins and list searches. Every list argument is copied into a vector before the
// first call back into Scheme, so a procedure that changes the lists cannot change which elements are
// visited, and no reference into interpreter storage is held across a call.
#include "scheme/builtins/args.h"
#include "scheme/builtins/functions.h"
#include "scheme/builtins/merge_sort.h"

namespace brask::scheme::builtins {

namespace {

// Row i holds the i-th element of every list argument (those after the procedure), in argument order; as
// many rows as the shortest list has elements. The leftmost improper list fails before any call.
Checked<std::vector<std::vector<Value>>> transpose_lists(std::string_view name, Args args) {
    std::vector<std::vector<Value>> lists;
    std::size_t rows = SIZE_MAX;
    for (std::size_t i = 1; i < args.size(); ++i) {
        Checked<std::vector<Value>> items = expect_list(name, args[i]);
        if (!items) return {std::nullopt, std::move(items.error)};
        rows = std::min(rows, items->size());
        lists.push_back(std::move(*items));
    }
    std::vector<std::vector<Value>> result(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        result[r].reserve(lists.size());
        for (std::vector<Value>& items : lists) result[r].push_back(std::move(items[r]));
    }
    return {std::move(result), {}};
}

// Calls the procedure once per row, in order, until stop says so; gives the stopping result or the last.
template <class Stop>
EvalResult over_rows(Interpreter& interp, std::string_view name, Args args, Value none,
                     Stop stop) {
    Checked<std::vector<std::vector<Value>>> rows = transpose_lists(name, args);
    if (!rows) return rows.error;
    Value last = std::move(none);
    for (std::vector<Value>& row : *rows) {
        EvalResult result = interp.apply(args[0], std::move(row));
        if (!result) return result;
        if (stop(*result)) return result;
        last = std::move(*result);
    }
    return last;
}

// The procedure's result for every row, in row order.
Result<std::vector<Value>> results_of_rows(Interpreter& interp, std::string_view name, Args args) {
    Checked<std::vector<std::vector<Value>>> rows = transpose_lists(name, args);
    if (!rows) return rows.error;
    std::vector<Value> results;
    results.reserve(rows->size());
    for (std::vector<Value>& row : *rows) {
        EvalResult result = interp.apply(args[0], std::move(row));
        if (!result) return std::move(result).error();
        results.push_back(std::move(*result));
    }
    return results;
}

// The first element of the predicate's choice (find) or all of them (filter).
EvalResult select(Interpreter& interp, std::string_view name, Args args, bool first_only) {
    Checked<std::vector<Value>> items = expect_list(name, args[1]);
    if (!items) return items.error;
    std::vector<Value> chosen;
    for (Value& item : *items) {
        EvalResult verdict = interp.apply(args[0], {item});
        if (!verdict) return verdict;
        if (verdict->is_false()) continue;
        if (first_only) return item;
        chosen.push_back(std::move(item));
    }
    if (first_only) return Value::from_bool(false);
    return Value::from_vec(std::move(chosen));
}

EvalResult member_by(Args args, bool (Value::*same)(const Value&) const) {
    Value current = args[1];
    while (current.is_pair()) {
        if ((args[0].*same)(current.as_pair().car)) return current;
        Value next = current.as_pair().cdr;
        current = std::move(next);
    }
    return Value::from_bool(false);
}

EvalResult assoc_by(Args args, bool (Value::*same)(const Value&) const) {
    ListIter it(args[1]);
    while (std::optional<Value> entry = it.next()) {
        std::optional<Value> key = entry->car();
        if (key && (args[0].*same)(*key)) return *entry;
    }
    return Value::from_bool(false);
}

} // namespace

EvalResult map(Interpreter& interp, Args args) {
    Result<std::vector<Value>> results = results_of_rows(interp, "map", args);
    if (!results) return std::move(results).error();
    return Value::from_vec(std::move(*results));
}

EvalResult for_each(Interpreter& interp, Args args) {
    EvalResult done = over_rows(interp, "for-each", args, Value::unspecified(), [](const Value&) { return false; });
    if (!done) return done;
    return Value::unspecified(); // not the last result
}

EvalResult append_map(Interpreter& interp, Args args) {
    Result<std::vector<Value>> results = results_of_rows(interp, "append-map", args);
    if (!results) return std::move(results).error();
    // The results are joined by the append builtin itself, so its failures name append.
    return append(interp, *results);
}

EvalResult or_map(Interpreter& interp, Args args) {
    return over_rows(interp, "or-map", args, Value::from_bool(false),
                     [](const Value& result) { return !result.is_false(); });
}

EvalResult and_map(Interpreter& interp, Args args) {
    return over_rows(interp, "and-map", args, Value::from_bool(true),
                     [](const Value& result) { return result.is_false(); });
}

EvalResult filter(Interpreter& interp, Args args) { return select(interp, "filter", args, false); }

EvalResult find(Interpreter& interp, Args args) { return select(interp, "find", args, true); }

EvalResult sort(Interpreter& interp, Args args) {
    bool is_vector = args[0].kind() == Value::Vector;
    std::vector<Value> items;
    if (is_vector) {
        items = args[0].as_vector();
    } else {
        Checked<std::vector<Value>> listed = expect_list("sort", args[0]);
        if (!listed) return listed.error;
        items = std::move(*listed);
    }
    std::optional<EvalResult> failure;
    bool sorted = merge_sort(items, [&](const Value& later, const Value& earlier) -> std::optional<bool> {
        EvalResult verdict = interp.apply(args[1], {later, earlier});
        if (!verdict) {
            failure = std::move(verdict);
            return std::nullopt;
        }
        return !verdict->is_false();
    });
    if (!sorted) return std::move(*failure);
    if (is_vector) return Value::new_vector(std::move(items));
    return Value::from_vec(std::move(items));
}

EvalResult remove_equal(Interpreter&, Args args) {
    Checked<std::vector<Value>> items = expect_list("delete", args[1]);
    if (!items) return items.error;
    std::vector<Value> kept;
    for (Value& item : *items)
        if (!args[0].is_equal(item)) kept.push_back(std::move(item));
    return Value::from_vec(std::move(kept));
}

EvalResult member(Interpreter&, Args args) { return member_by(args, &Value::is_equal); }
EvalResult memv(Interpreter&, Args args) { return member_by(args, &Value::is_eq); }
EvalResult assoc(Interpreter&, Args args) { return assoc_by(args, &Value::is_equal); }
EvalResult assv(Interpreter&, Args args) { return assoc_by(args, &Value::is_eq); }

} // namespace brask::scheme::builtins
