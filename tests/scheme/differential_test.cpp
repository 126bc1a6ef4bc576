// Generated programs run three times: with closures compiled, with closures analysed but run on their
// analysed nodes, and with every closure running its body as plain expressions; the value or error of
// every top-level form must be the same. A fixed seed and a
// modest count run here; a long run takes its count and first seed from the environment:
//   BRASK_DIFF_COUNT=100000 BRASK_DIFF_SEED=1 build/release/tests/scheme/scheme_differential_tests
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "scheme_test_support.h"

namespace brask::scheme {
namespace {

// Writes random programs over a few globals and functions: the forms the analysis covers (if, cond,
// case, and, or, when, unless, let, let*, letrec, named let, internal define, set!, lambda), builtins
// answered in place given both their common and their unusual operands, calls with the wrong number of
// operands, and globals, builtins and macros defined or changed after the code that uses them.
class ProgramGenerator {
public:
    explicit ProgramGenerator(unsigned seed) : random_(seed) {}

    std::vector<std::string> program() {
        std::vector<std::string> forms;
        forms.push_back("(define g0 1)");
        forms.push_back("(define g1 '(1 2 3))");
        forms.push_back("(define (count-down n) (if (<= n 0) 0 (+ 1 (count-down (- n 1)))))");
        functions_ = 0;
        int n = 4 + pick(8);
        for (int i = 0; i < n; ++i) forms.push_back(top_form());
        return forms;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(int percent) { return pick(100) < percent; }

    std::string top_form() {
        switch (pick(9)) {
        case 0:
        case 1:
        case 2: {
            std::vector<std::string> params;
            int arity = pick(3);
            for (int i = 0; i < arity; ++i) params.push_back("p" + std::to_string(i));
            std::string head = "(define (f" + std::to_string(functions_);
            for (const std::string& p : params) head += " " + p;
            // The body calls only the functions defined before it, so every program ends.
            std::string text = head + ") " + body(params, 3) + ")";
            arities_.push_back(arity);
            ++functions_;
            return text;
        }
        case 3: return "(define g" + std::to_string(pick(3)) + " " + expr({}, 2) + ")";
        case 4: return "(set! g" + std::to_string(pick(2)) + " " + expr({}, 2) + ")";
        case 5:
            // A builtin or a macro replaced after code that uses it was made.
            switch (pick(4)) {
            case 0: return "(define (car x) (if (pair? x) (cdr x) 'no-pair))";
            case 1: return "(defmacro f0 (x) (list 'quote x))";
            case 2: return "(set! + -)";
            default: return "(define (not x) x)";
            }
        default: return expr({}, 4);
        }
    }

    std::string body(std::vector<std::string> vars, int depth) {
        std::string out;
        if (chance(25)) {
            std::string name = "d" + std::to_string(pick(2));
            out += "(define " + name + " " + expr(vars, depth - 1) + ") ";
            vars.push_back(name);
        }
        return out + expr(vars, depth);
    }

    std::string leaf(const std::vector<std::string>& vars) {
        switch (pick(10)) {
        case 0: return std::to_string(pick(7) - 2);
        case 1: return chance(50) ? "9223372036854775807" : "2.5";
        case 2: return chance(50) ? "#t" : "#f";
        case 3: return "'(1 2)";
        case 4: return "\"ab\"";
        case 5: return "g" + std::to_string(pick(3));  // g2 may be unbound
        case 6: return "'()";
        default:
            if (vars.empty()) return std::to_string(pick(5));
            return vars[pick(static_cast<int>(vars.size()))];
        }
    }

    std::string expr(std::vector<std::string> vars, int depth) {
        if (depth <= 0 || chance(20)) return leaf(vars);
        auto sub = [&] { return expr(vars, depth - 1); };
        switch (pick(24)) {
        case 0: return "(+ " + sub() + " " + sub() + ")";
        case 1: return "(- " + sub() + " " + sub() + ")";
        case 2: return "(* " + sub() + " " + sub() + ")";
        case 3: return "(< " + sub() + " " + sub() + ")";
        case 4: return "(= " + sub() + " " + sub() + ")";
        case 5: return "(car " + sub() + ")";
        case 6: return "(cdr " + sub() + ")";
        case 7: return "(cons " + sub() + " " + sub() + ")";
        case 8: return "(if " + sub() + " " + sub() + " " + sub() + ")";
        case 9: return "(cond ((null? " + sub() + ") " + sub() + ") (" + sub() + ") (else " + sub() + "))";
        case 10: return "(case " + sub() + " ((1 2) " + sub() + ") ((a #t) " + sub() + ") (else " + sub() + "))";
        case 11: return std::string(chance(50) ? "(and " : "(or ") + sub() + " " + sub() + ")";
        case 12: return std::string(chance(50) ? "(when " : "(unless ") + sub() + " " + sub() + ")";
        case 13: {
            std::string v = "v" + std::to_string(depth);
            std::string init = sub();
            vars.push_back(v);
            return std::string(chance(50) ? "(let ((" : "(let* ((") + v + " " + init + ")) " + body(vars, depth - 1) + ")";
        }
        case 14: {
            // A named let that runs three times, then answers its accumulator (with -, which no program
            // changes, as + may be).
            std::string i = "i" + std::to_string(depth), acc = "a" + std::to_string(depth);
            std::string init = sub();
            vars.push_back(acc);
            std::string step = expr(vars, depth - 1);
            return "(let loop ((" + i + " 0) (" + acc + " " + init + ")) (if (< " + i + " 3) (loop (- " + i +
                   " -1) " + step + ") " + acc + "))";
        }
        case 15: {
            std::string k = "k" + std::to_string(depth);
            vars.push_back(k);
            return "(letrec ((h (lambda (" + k + ") " + expr(vars, depth - 1) + "))) (h " + leaf(vars) + "))";
        }
        case 16: {
            std::string x = "x" + std::to_string(depth);
            std::string arg = sub();
            vars.push_back(x);
            return "((lambda (" + x + ") " + body(vars, depth - 1) + ") " + arg + ")";
        }
        case 17:
            if (vars.empty()) return sub();
            return "(begin (set! " + vars[pick(static_cast<int>(vars.size()))] + " " + sub() + ") " + sub() + ")";
        case 18: return "(vector-ref (vector " + sub() + " " + sub() + ") " + sub() + ")";
        case 19: return "(list " + sub() + " (null? " + sub() + ") (pair? " + sub() + ") (not " + sub() + "))";
        case 20: return "(count-down " + std::to_string(pick(3) == 0 ? 3000 : pick(20)) + ")";
        case 21: return "(eq? " + sub() + " " + sub() + ")";
        default: {
            if (functions_ == 0) return sub();
            int f = pick(functions_);
            // Now and then one operand too many or too few.
            int arity = arities_[f] + (chance(10) ? (chance(50) ? 1 : -1) : 0);
            std::string call = "(f" + std::to_string(f);
            for (int i = 0; i < arity; ++i) call += " " + sub();
            return call + ")";
        }
        }
    }

    std::mt19937 random_;
    int functions_ = 0;
    std::vector<int> arities_;
};

enum class Mode { Compiled, Analysed, Plain };

std::string run_program(const std::vector<std::string>& forms, Mode mode) {
    Interpreter interp;
    interp.analyse = mode != Mode::Plain;
    interp.compile = mode == Mode::Compiled;
    std::string out;
    for (const std::string& form : forms) out += test::run(interp, form) + "\n";
    return out;
}

unsigned from_environment(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

TEST(SchemeDifferential, CompiledAndAnalysedCodeAnswerAsPlainExpressionsDo) {
    unsigned count = from_environment("BRASK_DIFF_COUNT", 200);
    unsigned first = from_environment("BRASK_DIFF_SEED", 1);
    for (unsigned seed = first; seed < first + count; ++seed) {
        ProgramGenerator generator(seed);
        std::vector<std::string> forms = generator.program();
        std::string compiled = run_program(forms, Mode::Compiled);
        std::string analysed = run_program(forms, Mode::Analysed);
        std::string plain = run_program(forms, Mode::Plain);
        if (compiled != plain || analysed != plain) {
            std::string text;
            for (const std::string& form : forms) text += form + "\n";
            ADD_FAILURE() << "seed " << seed << "\n" << text << "compiled:\n" << compiled << "analysed:\n"
                          << analysed << "plain:\n" << plain;
            return;
        }
    }
}

}  // namespace
}  // namespace brask::scheme
