// The evaluator answers some lookups and builtins in place (head symbols, variables, small-integer
// arithmetic, car and cdr), and compiled code remembers what it found of the globals, refills the frame
// of a body on a tail call, makes frames no closure can keep on the native stack, and breaks the cycle
// of a named let's procedure and frame as its loop ends; every case here must still see a later define,
// set!, shadowing or macro, and a frame or procedure something else holds must keep its values.
#include <gtest/gtest.h>

#include <string>

#include "scheme_test_support.h"

namespace brask::scheme {
namespace {

using test::expect_cases;
using test::run;

// (+ 1 (+ 1 ... x)) with `count` additions: nested deeper than a compiled body may be.
std::string additions(int count) {
    std::string text = "x";
    for (int i = 0; i < count; ++i) text = "(+ 1 " + text + ")";
    return text;
}

TEST(FastPath, SeesLaterChanges) {
    expect_cases({
        // Builtins answered in place, redefined, assigned or shadowed after a first use.
        {"(define (f) (+ 1 2)) (f) (define (+ a b) (* a b)) (f)", "2"},
        {"(define (f) (- 5 2)) (f) (set! - +) (f)", "7"},
        {"(define (f) (car '(1 2))) (f) (define car cdr) (f)", "(2)"},
        {"(define (f +) (+ 2 3)) (f *)", "6"},
        {"(let ((< >)) (< 1 2))", "#f"},
        {"(define (f) (define a (car '(1 2))) (define car cdr) (list a (car '(1 2)))) (f)", "(1 (2))"},
        {"(define (f x) (null? x)) (f '()) (define (null? x) 'mine) (f '())", "mine"},
        // Builtin calls nested in one another, each head looked at on every call: as a value, as the test
        // of an if (a not turned into the truth of its operand), and as the operands of vector-set!.
        {"(define (f x) (not (< x 2))) (f 1) (define (< a b) #f) (f 1)", "#t"},
        {"(define (f x) (if (not (< x 2)) 'big 'small)) (f 1) (define (not x) x) (f 1)", "big"},
        {"(define (f x) (if (not (< x 2)) 'big 'small)) (list (f 1) (f 2.5) (begin (define (< a b) #f) (f 1)))",
         "(small big big)"},
        {"(define (f x) (if (not (< x 2)) 'big 'small)) (f 'a)", "error: <: expected number, got a"},
        {"(define (f x) (if (not (< x 2)) 'big 'small)) (list (f 1) (begin (define (not x) x) (f 1)) (f 1))",
         "(small big big)"},
        {"(define (f x) (if (< x 2) 'small 'big)) (list (f 1) (begin (define (< a b) #f) (f 1)))", "(small big)"},
        {"(define (f v) (vector-set! v 0 (car '(5))) v) (f (vector 0)) (define (car x) 'mine) (f (vector 0))",
         "#(mine)"},
        {"(define (f x) (* 2 (- x 1))) (list (f 5) (begin (set! - +) (f 5)))", "(8 12)"},
        // A set! of a local variable the frame has not bound yet assigns the global of the name, even one
        // holding a builtin: compiled and analysed bodies alike.
        {"(define (g) (+ 1 2)) (define (f c) (if c (define + 0)) (set! + -) 0) (list (g) (f #f) (g))", "(3 0 -1)"},
        {"(define (g) (+ 1 2)) (define (f c) (if c (define + 0)) (set! + -) (if c " + additions(70) + " 0))"
         " (list (g) (f #f) (g))",
         "(3 0 -1)"},
        // A builtin replaced while the operands of its call run is still the one called.
        {"(define n 0) (define (f) (+ (begin (set! n (+ n 1)) (if (= n 2) (set! + -)) 1) (if (= n 1) 1 'x))) (f) (f)",
         "error: +: expected number, got x"},
        {"(define (g -) (* 2 (- 5 1))) (g +)", "12"},
        {"(define (f x) (+ 1 (car x))) (f '(1)) (defmacro car (x) 10) (f '(1))", "11"},
        {"(define n 0) (define (f x) (+ 1 (car x))) (f '(1)) (define (car x) (set! n (+ n 1)) 5) (list (f '(1)) n)",
         "(6 1)"},
        {"(define (f x) (+ 1 (car x))) (f 5)", "error: car: wrong type argument 5"},
        // A builtin call of two operands that are calls: the builtin looked up first is the one called, and
        // other kinds, overflow and errors go to it.
        {"(define (h x) x) (define (f) (+ (h 1) (h (begin (set! + -) 2)))) (list (f) (f))", "(3 -1)"},
        {"(define r #f) (define flip #f) (define (h x) x) (define (f) (+ (h 1.5) (h (begin (if flip (set! + -)) 2))))"
         " (set! r (f)) (set! flip #t) (list r (f) (f))",
         "(3.5 3.5 -0.5)"},
        {"(define (h x) x) (define (f a b) (+ (h a) (h b))) (list (f 1 2) (f 1.5 2) (f 9223372036854775807 1))",
         "(3 3.5 9223372036854776000)"},
        {"(define (h x) x) (define (f a b) (+ (h a) (h b))) (f 1 'x)", "error: +: expected number, got x"},
        // The slow path of a builtin answered in place: other kinds and overflow.
        {"(+ 1 2.5)", "3.5"},
        {"(+ 9223372036854775807 1)", "9223372036854776000"},
        {"(* 4611686018427387904 2)", "9223372036854776000"},
        {"(< 1 2 3)", "#t"},
        {"(= 9007199254740993 9007199254740992)", "#t"},
        {"(car 5)", "error: car: wrong type argument 5"},
        {"(vector-ref (vector 1 2) 2)", "error: vector-ref: index 2 out of range"},
        {"(+ 'a 1)", "error: +: expected number, got a"},
        // Variables defined, assigned or shadowed after the code that reads them was first run.
        {"(define (f) y) (define y 7) (f)", "7"},
        {"(define y 1) (define (f) y) (f) (set! y 8) (f)", "8"},
        {"(define y 1) (define (f) (define r y) (define y 2) (list r y)) (f)", "(1 2)"},
        {"(define (step) 1) (define (run n acc) (if (= n 0) acc (begin (if (= n 2) (set! step (lambda () 10)))"
         " (run (- n 1) (+ acc (step)))))) (run 4 0)",
         "22"},
        {"(define x 'global) (define (f) x) (let ((x 'local)) (list x (f)))", "(local global)"},
        // Frames of analysed bodies that gain a binding later, in another order, or from a macro or eval.
        {"(define (f c) (if c (define a 1) (define b 2)) (if c a b)) (list (f #t) (f #f))", "(1 2)"},
        {"(defmacro def-it (n v) (list 'define n v)) (define x 'global)"
         " (define (f) (define (g) x) (list (g) (begin (def-it x 'local) (g)))) (f)",
         "(global local)"},
        {"(define x 1) (define (f) (let* ((y x) (x 2) (z x)) (list y x z))) (f)", "(1 2 2)"},
        {"(define (f) (let* ((b (begin (define b 1) 2)) (c b)) (list b c))) (f)", "(2 2)"},
        {"(define (f x) (let () (define r x) (define x 5) (list r x))) (f 1)", "(1 5)"},
        {"(define (f) (define (g) h) (define h 'later) (g)) (f)", "later"},
        {"(define x 'g) (define (f) (set! x 'set) (define x 'local) x) (list (f) x)", "(local set)"},
        {"(define (f) z) (eval '(define z 9)) (f)", "9"},
        {"(define (f n) (define (g) n) (set! n (+ n 1)) (g)) (f 1)", "2"},
        {"(define (f) (let loop ((car 1)) (if (> car 3) car (loop (+ car 1))))) (f)", "4"},
        // Macros defined or redefined after the code that uses them.
        {"(define (f) (twice 3)) (define (twice x) (* 2 x)) (f)", "6"},
        {"(define (f) (twice 3)) (defmacro twice (x) (list 'quote x)) (f)", "3"},
        {"(defmacro m () 1) (define (f) (m)) (f) (defmacro m () 2) (f)", "2"},
        {"(define (twice x) (* 2 x)) (define (f) (twice 3)) (f) (defmacro twice (x) (list 'quote x)) (f)", "3"},
        {"(defmacro m () 1) (define (g m) (list (m) m)) (g (lambda () 5))", "(1 #<procedure >)"},
        // Compiled code remembers where the value of a procedure's name lies until a frame binds the name.
        {"(defmacro def-it (n v) (list 'define n v)) (define (k) 'global)"
         " (define (f) (define (g) (k)) (list (g) (begin (def-it k (lambda () 'local)) (g)))) (f)",
         "(global local)"},
        // Compiled code remembers a builtin a head names until the global is replaced.
        {"(define (f v) (vector-set! v 0 1)) (f (vector 0)) (define (vector-set! v k x) 'mine) (f (vector 0))",
         "mine"},
        // The truth of a builtin call answered in place, and of and / or, taken with no value made: the
        // head is still looked at, the same operands run up to the same one, and errors are the same.
        {"(define (f x) (if (= (car x) 1) 'one 'other)) (f '(1)) (define (= a b) #f) (f '(1))", "other"},
        {"(define (f x) (if (= (car x) 1) 'one 'other)) (f 5)", "error: car: wrong type argument 5"},
        {"(define (f x) (if (or (null? x) (car x)) 'y 'n)) (list (f '()) (f '(#f)) (f '(1)))", "(y n y)"},
        {"(define (f x) (cond ((and (pair? x) (car x) (< (car x) 2)) 'small) (else 'other))) (list (f '(1)) (f '(5)) (f 5))",
         "(small other other)"},
        {"(define (f) (if (and) (if (or) 'n 'y) 'n)) (f)", "y"},
        {"(define (f x) (if (not (or (null? x) (car x))) 'n 'y)) (f '(#f))", "n"},
        {"(define n 0) (define (f) (if (or (begin (set! n (+ n 1)) #t) (set! n 100)) n)) (f)", "1"},
        {"(define (f x) (when (and (pair? x) (< (car x) 'a)) 'y)) (f '(1))", "error: <: expected number, got a"},
        // An operand read in place keeps the value it had when read, whatever a later operand assigns.
        {"(define (f p) (+ p (begin (set! p 'x) 1))) (f 0)", "1"},
        {"(define (f p) (+ p (begin (set! p 'x) 'y))) (f 0)", "error: +: expected number, got y"},
        {"(define (f v k) (vector-set! v k (begin (set! k 1) 'x)) v) (f (vector 0 0) 0)", "#(x 0)"},
        // vector-set! in place on a vector and an index within it; the builtin for anything else.
        {"(define (f v k) (vector-set! v k 'x) v) (f (vector 1 2) 1)", "#(1 x)"},
        {"(define (f v k) (vector-set! v k 'x) v) (f (vector 1 2) 2)", "error: vector-set!: index 2 out of range"},
        {"(define (f v k) (vector-set! v k 'x) v) (f (list 1 2) 0)", "error: vector-set!: expected vector, got (1 2)"},
        // vector-set! with other than three operands is no call answered in place, leaves or not.
        {"(define (f v) (vector-set! v 1)) (f (vector 1))", "error: Wrong number of arguments to vector-set!"},
        {"(define (f v) (vector-set! v (car '(0)))) (f (vector 1))", "error: Wrong number of arguments to vector-set!"},
        // A tail call refills the caller's frame only when nothing else holds it and it has the callee's shape.
        {"(define (f n acc) (if (= n 0) (map (lambda (g) (g)) acc) (f (- n 1) (cons (lambda () n) acc)))) (f 3 '())",
         "(1 2 3)"},
        {"(define (mk x) (lambda (y) (list x y))) (define h (mk 1)) (define (f z) (h 2)) (f 0)", "(1 2)"},
        {"(define y 'global) (defmacro get-y () 'y) (define (h a) (get-y)) (define (f x) (define y 5) (h 1)) (f 0)",
         "global"},
        {"(define (f x) (define (g y) (list x y)) (let ((z 2)) (g z))) (f 1)", "(1 2)"},
        // A body calling itself goes on with the closure it runs, even when an operand rebinds its name.
        {"(define (f n) (if (= n 0) 'done (f (begin (set! f (lambda (x) (list 'new x))) (- n 1))))) (f 3)", "(new 1)"},
        // A tail call into another closure runs that closure's body in the refilled frame, the callee being
        // the one the head named before the operands ran.
        {"(define (ev? n) (if (= n 0) #t (od? (- n 1)))) (define (od? n) (if (= n 0) #f (ev? (- n 1)))) (list (ev? 7) (od? 7))",
         "(#f #t)"},
        {"(define (b n) (a n)) (define (a n) (if (= n 0) 'done (b (begin (set! b (lambda (x) (list 'new x))) (- n 1)))))"
         " (a 3)",
         "(new 1)"},
        // A refilled frame takes every argument as it was before any is stored, for each count of operands.
        {"(define (f a) (if (pair? a) (f (car a)) a)) (f '(((5))))", "5"},
        {"(define (f a b) (if (> a 3) (list a b) (f b (+ a b)))) (f 1 1)", "(5 8)"},
        {"(define (f n a b) (if (= n 0) (list a b) (f (- n 1) b a))) (f 3 1 2)", "(2 1)"},
        {"(define (f n a b c) (if (= n 0) (list a b c) (f (- n 1) b c a))) (f 4 1 2 3)", "(2 3 1)"},
        {"(define (f n a b) (if (= n 0) (list a b) (f (- n 1) b (car (list a))))) (f 3 1 2)", "(2 1)"},
        // A frame made on the stack moves to the heap before the evaluator takes over a call in its body,
        // and is refilled by a tail call only for a callee that keeps its frame on the stack too.
        {"(define (f x) (m x)) (defmacro m (v) (list 'lambda '() v)) (define (h) (let ((p (f 5))) (p))) (h)", "5"},
        {"(define (g x) (lambda () x)) (define (f x) (g x)) (define (h) (let ((p (f 7))) (p))) (h)", "7"},
        // A named let's procedure loses its binding as the loop ends only when nothing else holds it, its
        // frame or the last frame of the loop.
        {"(define (f) (let loop ((i 0)) (if (< i 2) (loop (+ i 1)) loop))) ((f) 5)", "#<procedure loop>"},
        {"(define (f) (let loop ((i 0)) (if (< i 2) (loop (+ i 1)) (lambda () (if (= i 2) (loop 7) i))))) (((f)))",
         "7"},
        {"(define (f) (let loop ((i 0) (keep #f)) (if (< i 2) (loop (+ i 1) (or keep (lambda () (loop 10 #f)))) keep)))"
         " ((f))",
         "#f"},
        // A call in no tail position of a variable and one to three operands takes a path of its own only
        // for a compiled closure of as many parameters whose frame nothing keeps; the head naming anything
        // else, now or later, goes the usual way.
        {"(define (g x) (* x 2)) (define (f) (+ 1 (g 5))) (list (f) (begin (set! g -) (f)))", "(11 -4)"},
        {"(define (g x) (* x 2)) (define (f) (+ 1 (g 5))) (f) (defmacro g (x) 100) (f)", "101"},
        {"(define (g x y) (list x y)) (define (f) (list (g 1 2) (g 3))) (f)", "error: Wrong number of arguments to g: expected 2, got 1"},
        {"(define (g . xs) xs) (define (f) (list (g 1 2 3))) (f)", "((1 2 3))"},
        {"(define (g x) (lambda () x)) (define (f) (let ((p (g 7))) (p))) (f)", "7"},
        {"(define (g x) " + additions(70) + ") (define (f) (list (g 0))) (f)", "(70)"},
        // A closure calling itself there is held by its caller's run alone, which outlasts the call; any
        // other callee is held by the call, here one that drops its own binding as it runs.
        {"(define (f n) (if (= n 0) (begin (set! f 'gone) 0) (+ 1 (f (- n 1))))) (list (f 3) f)", "(3 gone)"},
        {"(define (g x) (begin (set! g 'gone) (list x x))) (define (f) (list (g 1) g)) (f)", "((1 1) gone)"},
        // Such a callee handing a tail call on runs the next closure's body, not its own again.
        {"(define (ev? n) (if (= n 0) #t (od? (- n 1)))) (define (od? n) (if (= n 0) #f (ev? (- n 1))))"
         " (define (f) (list (ev? 7) (od? 7))) (f)",
         "(#f #t)"},
        // A tail call of a variable and one to three operands refills the frame of the body in place only
        // from that frame (not a let's), for a compiled callee of as many parameters, and, when the callee
        // is the running closure, for a frame that bound no more than its parameters. Each call here runs
        // once before with what its node then remembers of the head.
        {"(define c 0) (define (f n) (set! c (+ c 1)) (if (> c 5) (list n c) (let ((m n)) (if (= m 0) 'done"
         " (f (- m 1)))))) (f 3)",
         "done"},
        {"(define (f n) (define (g x) (list x n)) (let ((m 5)) (g m))) (list (f 1) (f 2))", "((5 1) (5 2))"},
        {"(define r #f) (define (g a b) (if (= a 0) 'done (f (- a 1)))) (define (f a) (list 'f a)) (set! r (g 1 0))"
         " (set! f g) (list r (g 1 0))",
         "error: Wrong number of arguments to g: expected 2, got 1"},
        {"(define r #f) (define (h x) (list 'h x)) (define (g a b) a) (define k h) (define (f x) (k x)) (set! r (f 0))"
         " (set! k g) (list r (f 0))",
         "error: Wrong number of arguments to g: expected 2, got 1"},
        {"(define r #f) (define (h x) (list 'h x)) (define (g x) " + additions(70) + ") (define k h) (define (f x) (k x))"
         " (set! r (f 0)) (set! k g) (list r (f 0))",
         "((h 0) 70)"},
        {"(define k 'global) (define (f n d) (if d (define k 'local)) (if (= n 0) k (f (- n 1) #f)))"
         " (list (f 1 #f) (f 1 #t))",
         "(global global)"},
        {"(define (g x) (* x 2)) (define (f) (g 5)) (list (f) (begin (set! g -) (f)))", "(10 -5)"},
        // Its operands go straight into the callee's frame, which one failing drops with those bound so far.
        {"(define (g a b c) a) (define (f) (list (g (list 1) (car '((2))) (car 5)))) (f)",
         "error: car: wrong type argument 5"},
        // The integer division builtins answered in place, and the cases they leave to the builtin.
        {"(list (quotient 7 -2) (remainder -7 2) (modulo -7 2) (modulo 7 -2) (modulo 6 3))", "(-3 -1 1 -1 0)"},
        {"(quotient (- -9223372036854775807 1) -1)", "9223372036854776000"},
        {"(modulo 5 0)", "error: modulo: division by zero"},
        {"(modulo 5.5 2)", "error: modulo: expected integer, got 5.5"},
    });
}

// Compiled code remembers only builtins its own interpreter made and keeps: another's is held while the
// operands of its call run, which here replace its last binding.
TEST(FastPath, HoldsABuiltinAnotherInterpreterMade) {
    Interpreter interp;
    {
        Interpreter other;
        interp.define_global(intern("+"), *other.global_value("+"));
    }
    EXPECT_EQ(run(interp, "(define n 0) (define (f) (+ (begin (set! n (+ n 1)) (if (= n 2) (set! + -)) 1)"
                          " (if (= n 1) 1 'x))) (f) (f)"),
              "error: +: expected number, got x");
}

TEST(FastPath, SeesABuiltinReplacedByTheHost) {
    Interpreter interp;
    ASSERT_EQ(run(interp, "(define (f) (+ 1 2)) (f)"), "3");
    interp.define_builtin("+", 0, std::nullopt, [](Interpreter&, std::vector<Value>) -> EvalResult {
        return Value::from_integer(42);
    });
    EXPECT_EQ(run(interp, "(f)"), "42");
}

}  // namespace
}  // namespace brask::scheme
