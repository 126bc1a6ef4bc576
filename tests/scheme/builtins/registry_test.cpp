// The registry: every builtin name with its arity, checked before the function runs on every road.
#include "../scheme_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>

namespace brask::scheme::test {
namespace {

// max_args of nullopt means no upper bound; names holds the space-separated names that share these
// bounds.
struct ArityGroup {
    std::size_t min_args;
    std::optional<std::size_t> max_args;
    std::string_view names;
};

// Grouped by arity; together the 155 registered names.
const ArityGroup arity_groups[] = {
    {0, 0, "current-module"},
    {0, 1, "newline make-hash-table"},
    {0, std::nullopt, "+ * logand list append append! vector string-append error values"},
    {1, 1,
     "abs round floor ceiling truncate inexact->exact exact->inexact zero? positive? negative? even? odd? "
     "number? integer? 1+ 1- not null? nil? pair? list? boolean? string? symbol? vector? procedure? car cdr "
     "caar cadr cdar cddr caaar caadr cadar caddr cdaar cdadr cddar cdddr caaaar caaadr caadar caaddr cadaar "
     "cadadr caddar cadddr cdaaar cdaadr cdadar cdaddr cddaar cddadr cdddar cddddr caddddr length reverse "
     "reverse! last-pair last list-copy copy-tree vector-length list->vector vector->list string-length "
     "symbol->string string->symbol load"},
    {1, 2,
     "number->string string->number number->locale-string make-list make-vector display write gettext eval "
     "primitive-load-path"},
    {1, 3, "iota"},
    {1, std::nullopt, "- / = < > <= >= min max string=?"},
    {2, 2,
     "quotient remainder modulo expt integer-expt eq? eqv? equal? cons set-car! set-cdr! list-tail list-head "
     "take drop list-ref drop-right take-right find member memv memq assoc assv assq delete delete! filter "
     "sort sort! stable-sort vector-ref vector-fill! string<? call-with-values fluid-set!"},
    {2, 3, "substring hash-ref"},
    {2, std::nullopt, "map for-each append-map or-map any and-map every apply format"},
    {3, 3, "list-set! vector-set! hash-set!"},
};

// Each argument is 1, so when the count is wrong the arity error is expected ahead of any type
// error, showing that the count is checked first.
std::string call_with(std::string_view name, std::size_t count) {
    std::string call = "(" + std::string(name);
    for (std::size_t i = 0; i < count; ++i) call += " 1";
    return call + ")";
}

// For each name: it must not appear in two groups, it must evaluate to its own primitive, and a
// call one below the minimum or one above the maximum must fail on arity; names with no minimum or
// no maximum skip that side.
TEST(BuiltinRegistry, EveryNameIsAPrimitiveWithItsArity) {
    Interpreter interp;
    std::set<std::string> seen;
    for (const ArityGroup& group : arity_groups) {
        std::istringstream names{std::string(group.names)};
        for (std::string name; names >> name;) {
            EXPECT_TRUE(seen.insert(name).second) << name;
            EXPECT_EQ(run(interp, name), "#<primitive " + name + ">");
            std::string arity_error = "error: Wrong number of arguments to " + name;
            if (group.min_args > 0) {
                EXPECT_EQ(run(interp, call_with(name, group.min_args - 1)), arity_error);
            }
            if (group.max_args) {
                EXPECT_EQ(run(interp, call_with(name, *group.max_args + 1)), arity_error);
            }
        }
    }
    // The total of 155 catches a name dropped from a group; %default-port-encoding is bound but
    // prints as nothing.
    EXPECT_EQ(seen.size(), 155u);
    EXPECT_EQ(run(interp, "%default-port-encoding"), "");
}

TEST(BuiltinRegistry, ArityIsCheckedOnEveryRoad) {
    // Arity is checked wherever a primitive is called, by apply, map, for-each, any, every,
    // filter, find, sort and call-with-values alike, and the error names the called primitive, not
    // the caller. primitive-load-path accepts two arguments, so that call gets past arity and
    // fails on the lookup.
    expect_cases({
        {"(car)", "error: Wrong number of arguments to car"},
        {"(take '(1))", "error: Wrong number of arguments to take"},
        {"(apply car '())", "error: Wrong number of arguments to car"},
        {"(apply cons 1 '(2 3))", "error: Wrong number of arguments to cons"},
        {"(map cons '(1 2))", "error: Wrong number of arguments to cons"},
        {"(for-each car '(1) '(2))", "error: Wrong number of arguments to car"},
        {"(append-map cons '(1))", "error: Wrong number of arguments to cons"},
        {"(any cons '(1))", "error: Wrong number of arguments to cons"},
        {"(every vector-set! '(1))", "error: Wrong number of arguments to vector-set!"},
        {"(filter cons '(1))", "error: Wrong number of arguments to cons"},
        {"(find current-module '(1))", "error: Wrong number of arguments to current-module"},
        {"(sort '(2 1) car)", "error: Wrong number of arguments to car"},
        {"(call-with-values car list)", "error: Wrong number of arguments to car"},
        {"(call-with-values (lambda () (values 1 2)) car)", "error: Wrong number of arguments to car"},
        {"(load \"x\" 2)", "error: Wrong number of arguments to load"},
        {"(primitive-load-path \"x\" 2)", "error: cannot find x"},
        {"(fluid-set! 'x)", "error: Wrong number of arguments to fluid-set!"},
    });
}

TEST(BuiltinRegistry, AliasesAreTheirOwnRecords) {
    // display and write are distinct primitive objects that print their own names, while any's
    // list error still carries the name or-map.
    expect_cases({
        {"write", "#<primitive write>"},
        {"(list display write)", "(#<primitive display> #<primitive write>)"},
        {"(eq? display write)", "#f"},
        {"(eq? car car)", "#t"},
        {"(any odd? 5)", "error: or-map: expected list, got 5"},
    });
}

TEST(BuiltinRegistry, ScriptsMayReplaceABuiltin) {
    Interpreter interp;
    // A script's define replaces the builtin only in that interpreter; a fresh one still has the
    // original.
    EXPECT_EQ(run(interp, "(define (last l) 'mine) (last '(1 2))"), "mine");
    Interpreter fresh;
    EXPECT_EQ(run(fresh, "(last '(1 2))"), "2");
}

} // namespace
} // namespace brask::scheme::test
