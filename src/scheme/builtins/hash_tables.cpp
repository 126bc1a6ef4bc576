// Hash-table builtins. A key is the write form of the key value, so structurally equal lists and vectors
// find the same entry, and changing a list after storing under it does not move the entry.
#include "scheme/builtins/args.h"
#include "scheme/builtins/functions.h"

namespace brask::scheme::builtins {

namespace {

std::optional<Error> check_table(const Value& value) {
    if (value.kind() == Value::HashTable) return std::nullopt;
    return make_error("expected hash table, got {}", {value});
}

} // namespace

EvalResult make_hash_table(Interpreter&, Args) { return Value::new_hash_table(); }

EvalResult hash_ref(Interpreter&, Args args) {
    std::string key = args[1].to_text(true);
    if (std::optional<Error> error = check_table(args[0])) return *error;
    auto& entries = args[0].as_hash_table().entries;
    if (auto found = entries.find(key); found != entries.end()) return found->second;
    return args.size() > 2 ? args[2] : Value::from_bool(false);
}

EvalResult hash_set(Interpreter&, Args args) {
    if (std::optional<Error> error = check_table(args[0])) return *error;
    args[0].as_hash_table().entries.insert_or_assign(args[1].to_text(true), std::move(args[2]));
    return Value::unspecified();
}

} // namespace brask::scheme::builtins
