// Higher-order list builtins: rows, short-circuits, call order, snapshots, the sort's merge order, searches.
#include "../scheme_test_support.h"

#include <gtest/gtest.h>

namespace brask::scheme::test {
namespace {

// Records every call of a procedure so that a case can show the order and number of calls.
constexpr std::string_view tracer =
    "(define calls '())"
    "(define (traced f) (lambda args (set! calls (cons args calls)) (apply f args)))";

// The tracer is put in front of the body so that calls and traced are defined in the same fresh
// interpreter; calls is built newest first, so cases reverse it to read calls in order.
std::string traced(std::string_view body) { return std::string(tracer) + std::string(body); }

TEST(HigherOrderBuiltins, MapAndForEach) {
    // Several lists are walked in step and the walk ends with the shortest, so (1 2 3) with (10
    // 20) gives two results; with an empty list the procedure is never applied, so 5 only fails
    // once there is an element, and improper or non-list arguments in any position are reported
    // under the builtin's own name.
    expect_cases({
        {"(map + '(1 2 3) '(10 20))", "(11 22)"},
        {"(map car '((a) (b)))", "(a b)"},
        {"(map 5 '())", "()"},
        {"(map 5 '(1))", "error: Wrong type to apply: 5"},
        {"(map car '(1 2 . 3))", "error: map: expected list, got (1 2 . 3)"},
        {"(map car '(1) 5)", "error: map: expected list, got 5"},
        {"(for-each car '(1) '(1 . 2))", "error: for-each: expected list, got (1 . 2)"},
        {"(for-each car '())", ""},
        {"(map (lambda (x) (car x)) '((1) 2))", "error: car: wrong type argument 2"},
    });
    Interpreter interp;
    // The procedure is applied once per element, in list order.
    EXPECT_EQ(run(interp, traced("(map (traced -) '(1 2 3)) (reverse calls)")), "((1) (2) (3))");
    Interpreter interp2;
    // The walk stops when (1 2) runs out, so c is never passed.
    EXPECT_EQ(run(interp2, traced("(for-each (traced list) '(1 2) '(a b c)) (reverse calls)")),
              "((1 a) (2 b))");
    // The procedure never sees a change made to the list during the walk: the rows were taken first.
    Interpreter interp3;
    // The procedure cuts and rewrites l on the first call, yet all three original elements are
    // still visited.
    EXPECT_EQ(run(interp3, "(define l (list 1 2 3)) (map (lambda (x) (set-cdr! l '()) (set-car! l 9) x) l)"),
              "(1 2 3)");
    Interpreter interp4;
    EXPECT_EQ(run(interp4, traced("(map (traced car) '(1 2 . 3)) calls")),
              "error: map: expected list, got (1 2 . 3)");
    // Every list is checked in full before the procedure is first applied, so the improper list
    // fails with calls still empty; the second run is needed because the error ends the first one
    // before calls is read.
    EXPECT_EQ(run(interp4, "calls"), "()");
}

TEST(HigherOrderBuiltins, AnyEveryAppendMap) {
    // any returns the first true value itself, not #t, and every returns the last value; on an
    // empty list any gives #f and every #t. Errors from any and every carry the names or-map and
    // and-map. append-map joins results with append, so the last result may be improper or a
    // non-list while a non-list earlier one fails.
    expect_cases({
        {"(any odd? '(2 4 5 6))", "#t"},
        {"(any (lambda (x) (and (> x 2) x)) '(1 3 4))", "3"},
        {"(any odd? '())", "#f"},
        {"(or-map < '(1 5) '(0 6))", "#t"},
        {"(any odd? 5)", "error: or-map: expected list, got 5"},
        {"(every odd? '())", "#t"},
        {"(every (lambda (x) x) '(1 2 3))", "3"},
        {"(every odd? '(1 2 3))", "#f"},
        {"(and-map odd? '(1 . 3))", "error: and-map: expected list, got (1 . 3)"},
        {"(append-map (lambda (x) (list x x)) '(1 2))", "(1 1 2 2)"},
        {"(append-map (lambda (x) x) '((1) 2))", "(1 . 2)"},
        {"(append-map (lambda (x) 5) '(1 2))", "error: append: expected list, got 5"},
        {"(append-map (lambda (x) 5) '(1))", "5"},
        {"(append-map list '())", "()"},
        {"(append-map list 7)", "error: append-map: expected list, got 7"},
    });
    Interpreter interp;
    // any stops at 5, the third element, so three calls are made; every stops at 2 after two
    // calls.
    EXPECT_EQ(run(interp, traced("(any (traced odd?) '(2 4 5 6)) (length calls)")), "3");
    Interpreter interp2;
    EXPECT_EQ(run(interp2, traced("(every (traced odd?) '(1 2 3)) (length calls)")), "2");
}

TEST(HigherOrderBuiltins, FilterFindDelete) {
    // find returns the element, not the predicate's value, and 0 counts as true; a found #f cannot
    // be told from no match. delete removes elements equal to the item, so strings match by
    // content while 1.0 removes only 1.0 and keeps the integer 1; delete! reports as delete, and
    // the original list is left as it was.
    expect_cases({
        {"(filter odd? '(1 2 3))", "(1 3)"},
        {"(filter odd? '())", "()"},
        {"(filter odd? '(1 . 2))", "error: filter: expected list, got (1 . 2)"},
        {"(filter car '(1))", "error: car: wrong type argument 1"},
        {"(find even? '(1 2 4))", "2"},
        {"(find even? '(1 3))", "#f"},
        {"(find not '(1 #f))", "#f"},
        {"(find (lambda (x) 0) '(a b))", "a"},
        {"(find odd? 'x)", "error: find: expected list, got x"},
        {"(delete 2 '(1 2 3 2))", "(1 3)"},
        {"(delete \"a\" '(\"a\" \"b\"))", "(\"b\")"},
        {"(delete 1.0 '(1 1.0))", "(1)"},
        {"(delete 1 '(1 . 2))", "error: delete: expected list, got (1 . 2)"},
        {"(delete! 1 5)", "error: delete: expected list, got 5"},
        {"(define l (list 1 2)) (delete 1 l) l", "(1 2)"},
    });
}

TEST(HigherOrderBuiltins, Sort) {
    // sort on a vector returns a new vector and leaves the argument unchanged; lists of zero or
    // one element come back without calling less, so 5 passes there. stable-sort reports as sort,
    // and sort! leaves the variable's list as it was. The seven-pair case keeps b d f and a c e g
    // in input order.
    expect_cases({
        {"(sort '(3 1 2) <)", "(1 2 3)"},
        {"(define v (vector 3 1 2)) (list (sort v <) v)", "(#(1 2 3) #(3 1 2))"},
        {"(sort '(5 3 9 1 7 2 8) >)", "(9 8 7 5 3 2 1)"},
        {"(sort '() 5)", "()"},
        {"(sort '(x) 5)", "(x)"},
        {"(sort (vector) <)", "#()"},
        {"(sort 5 <)", "error: sort: expected list, got 5"},
        {"(stable-sort '(1 . 2) <)", "error: sort: expected list, got (1 . 2)"},
        {"(sort '(2 1) 5)", "error: Wrong type to apply: 5"},
        {"(sort '(2 a) <)", "error: <: expected number, got a"},
        {"(sort! '((1 . a) (0 . b) (1 . c)) (lambda (x y) (< (car x) (car y))))", "((0 . b) (1 . a) (1 . c))"},
        {"(define l (list 2 1)) (sort! l <) l", "(2 1)"},
        // Equal keys keep their order across several merge levels.
        {"(map cdr (sort '((2 . a) (1 . b) (2 . c) (1 . d) (2 . e) (1 . f) (2 . g))"
         " (lambda (x y) (< (car x) (car y)))))",
         "(b d f a c e g)"},
    });
    Interpreter interp;
    // With two elements there is one call, and it receives the right element (1) before the left
    // one (2).
    EXPECT_EQ(run(interp, traced("(sort '(2 1) (traced <)) calls")), "((1 2))");
    // Split at n / 2, left half first, and less is asked (right-element left-element).
    Interpreter interp2;
    // (3 1 2) splits into (3) and (1 2); sorting (1 2) asks (2 1), false, so it stays; merging
    // then asks (1 3) and (2 3), both true, giving (1 2 3).
    EXPECT_EQ(run(interp2, traced("(sort '(3 1 2) (traced <)) (reverse calls)")), "((2 1) (1 3) (2 3))");
    // A failing comparison ends the sort at once: the left half is sorted before the right one is touched.
    Interpreter interp3;
    EXPECT_EQ(run(interp3, traced("(sort '(2 x 4 3) (traced <))")), "error: <: expected number, got x");
    // The left half (2 x) is sorted first, its one comparison (x 2) fails, and 4 and 3 are never
    // compared.
    EXPECT_EQ(run(interp3, "calls"), "((x 2))");
    // A comparator that changes the list does not change what is sorted.
    Interpreter interp4;
    // The comparator empties l on its first call, yet all three elements are still sorted.
    EXPECT_EQ(run(interp4, "(define l (list 3 1 2)) (sort l (lambda (a b) (set-car! l 0) (set-cdr! l '()) (< a b)))"),
              "(1 2 3)");
}

TEST(HigherOrderBuiltins, Searches) {
    // member compares with equal?, memv with eqv? and memq with eq?, so 1.0 misses 1 and a literal
    // string misses under memv. member returns the tail that shares the list's own pairs. An
    // improper tail or a non-list ends the search with #f rather than an error; assoc skips
    // elements that are not pairs, such as x.
    expect_cases({
        {"(member \"b\" '(\"a\" \"b\" \"c\"))", "(\"b\" \"c\")"},
        {"(define l (list 1 2 3)) (eq? (member 2 l) (cdr l))", "#t"},
        {"(memv 2 '(1 2 3))", "(2 3)"},
        {"(memq 'c '(a b c d))", "(c d)"},
        {"(memv 1.0 '(1 2))", "#f"},
        {"(memv \"b\" '(\"a\" \"b\"))", "#f"},
        {"(member 3 '(1 2 . 3))", "#f"},
        {"(member 1 5)", "#f"},
        {"(member '(1) '((1) 2))", "((1) 2)"},
        {"(assoc 2 '((1 . a) x (2 . b)))", "(2 . b)"},
        {"(assoc \"k\" '((\"k\" . 1)))", "(\"k\" . 1)"},
        {"(assq 'c '((a . 1)))", "#f"},
        {"(assv 1 '((1 . a) . 5))", "(1 . a)"},
        {"(assv 2 '((1 . a) . 5))", "#f"},
        {"(assq \"k\" '((\"k\" . 1)))", "#f"},
        {"(assoc 1 7)", "#f"},
    });
}

TEST(HigherOrderBuiltins, NestedCallsKeepTheirOwnResults) {
    // A nested call's results do not overwrite the outer call's: inner maps and sorts inside a
    // comparator each build their own result.
    expect_cases({
        {"(map (lambda (x) (map (lambda (y) (* x y)) '(1 2))) '(1 2 3))", "((1 2) (2 4) (3 6))"},
        {"(sort '((3 1) (2 2)) (lambda (a b) (< (apply + (sort a <)) (apply + (sort b <)))))", "((3 1) (2 2))"},
    });
}

} // namespace
} // namespace brask::scheme::test
