// The host functions behind the builtin names, one group per family file; register_builtins binds them.
// A function shared by several names reports its own failures under the one name it was written for.
#pragma once

#include "scheme/interpreter.h"
#include "scheme/value.h"

#include <vector>

namespace brask::scheme::builtins {

// Declares one builtin with the NativeFn signature, so every function here can be stored in a
// Builtin's native field and called with its arguments in place.
#define BRASK_BUILTIN(fn) EvalResult fn(Interpreter& interp, Args args)

// numeric.cpp
BRASK_BUILTIN(add);
BRASK_BUILTIN(multiply);
BRASK_BUILTIN(subtract);
BRASK_BUILTIN(divide);
BRASK_BUILTIN(num_equal);
BRASK_BUILTIN(num_less);
BRASK_BUILTIN(num_greater);
BRASK_BUILTIN(num_less_equal);
BRASK_BUILTIN(num_greater_equal);
BRASK_BUILTIN(quotient);
BRASK_BUILTIN(remainder);
BRASK_BUILTIN(modulo);
BRASK_BUILTIN(minimum);
BRASK_BUILTIN(maximum);
BRASK_BUILTIN(absolute);
BRASK_BUILTIN(power);
BRASK_BUILTIN(logand);
BRASK_BUILTIN(round);
BRASK_BUILTIN(floor);
BRASK_BUILTIN(ceiling);
BRASK_BUILTIN(truncate);
BRASK_BUILTIN(inexact_to_exact);
BRASK_BUILTIN(exact_to_inexact);
BRASK_BUILTIN(is_zero);
BRASK_BUILTIN(is_positive);
BRASK_BUILTIN(is_negative);
BRASK_BUILTIN(is_even);
BRASK_BUILTIN(is_odd);
BRASK_BUILTIN(is_number);
BRASK_BUILTIN(is_integer);
BRASK_BUILTIN(increment);
BRASK_BUILTIN(decrement);
BRASK_BUILTIN(number_to_string);
BRASK_BUILTIN(string_to_number);
BRASK_BUILTIN(number_to_locale_string);

// lists.cpp
BRASK_BUILTIN(is_null);
BRASK_BUILTIN(is_pair);
BRASK_BUILTIN(is_list);
BRASK_BUILTIN(cons);
BRASK_BUILTIN(car);
BRASK_BUILTIN(cdr);
BRASK_BUILTIN(set_car);
BRASK_BUILTIN(set_cdr);
BRASK_BUILTIN(list);
BRASK_BUILTIN(length);
// append_map calls this directly on its collected results, so join failures there are reported
// under append.
BRASK_BUILTIN(append);
BRASK_BUILTIN(reverse);
BRASK_BUILTIN(list_tail);
BRASK_BUILTIN(list_head);
BRASK_BUILTIN(list_ref);
BRASK_BUILTIN(list_set);
BRASK_BUILTIN(last_pair);
BRASK_BUILTIN(last);
BRASK_BUILTIN(drop_right);
BRASK_BUILTIN(take_right);
BRASK_BUILTIN(make_list);
BRASK_BUILTIN(list_copy);
BRASK_BUILTIN(copy_tree);
BRASK_BUILTIN(iota);

// The composed accessors caar ... caddddr, in registration order.
struct Accessor {
    const char* name;
    NativeFn fn;
};
extern const Accessor accessors[29];

// higher_order.cpp
BRASK_BUILTIN(find);
// member compares with is_equal and memv with is_eq; both return the tail whose car matches, or
// #f.
BRASK_BUILTIN(member);
BRASK_BUILTIN(memv);
// assoc and assv compare keys the same way and return the first entry whose car matches, or #f.
BRASK_BUILTIN(assoc);
BRASK_BUILTIN(assv);
// Returns a new list without any element equal to the first argument, and reports its failures
// under delete.
BRASK_BUILTIN(remove_equal); // delete
// Stops at the shortest list: (map + '(1 2 3) '(10 20)) gives (11 22).
BRASK_BUILTIN(map);
BRASK_BUILTIN(for_each);
BRASK_BUILTIN(append_map);
// Returns the first result that is not false; otherwise the last result, or #f when there are no
// rows.
BRASK_BUILTIN(or_map);
// Returns the first false result; otherwise the last result, or #t when there are no rows.
BRASK_BUILTIN(and_map);
BRASK_BUILTIN(filter);
// Accepts a vector or a list and returns the same kind, ordered by the given procedure.
BRASK_BUILTIN(sort);

// strings_vectors.cpp
BRASK_BUILTIN(is_string);
BRASK_BUILTIN(is_symbol);
BRASK_BUILTIN(is_vector);
BRASK_BUILTIN(vector);
BRASK_BUILTIN(make_vector);
BRASK_BUILTIN(vector_ref);
BRASK_BUILTIN(vector_set);
BRASK_BUILTIN(vector_length);
BRASK_BUILTIN(vector_fill);
BRASK_BUILTIN(list_to_vector);
BRASK_BUILTIN(vector_to_list);
BRASK_BUILTIN(string_append);
BRASK_BUILTIN(string_equal);
BRASK_BUILTIN(string_less);
BRASK_BUILTIN(string_length);
BRASK_BUILTIN(substring);
BRASK_BUILTIN(symbol_to_string);
BRASK_BUILTIN(string_to_symbol);

// hash_tables.cpp
BRASK_BUILTIN(make_hash_table);
// Keys are compared by write form; a missing key gives the optional third argument, or #f.
BRASK_BUILTIN(hash_ref);
BRASK_BUILTIN(hash_set);

// output.cpp
BRASK_BUILTIN(format);
BRASK_BUILTIN(display);
BRASK_BUILTIN(newline);

// control.cpp
BRASK_BUILTIN(is_not);
BRASK_BUILTIN(is_eq);
BRASK_BUILTIN(is_equal);
BRASK_BUILTIN(is_boolean);
BRASK_BUILTIN(is_procedure);
BRASK_BUILTIN(apply);
BRASK_BUILTIN(gettext);
BRASK_BUILTIN(error);
BRASK_BUILTIN(values);
BRASK_BUILTIN(call_with_values);
BRASK_BUILTIN(eval);
BRASK_BUILTIN(load);
BRASK_BUILTIN(no_operation); // current-module, fluid-set!

#undef BRASK_BUILTIN

} // namespace brask::scheme::builtins
