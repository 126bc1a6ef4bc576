// The fuzz target for the reader and the evaluator: reads the input as a script and evaluates its forms
// in a fresh interpreter, keeping going after errors. Anything but a crash, a sanitizer report or a leak
// is a pass; an input that loops for ever by its own design shows up as a timeout, which is no fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scheme/interpreter.h"
#include "scheme/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brask::scheme;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto forms = Reader::read_all(text, "fuzz");
    if (!forms) return 0;
    Interpreter interp;
    for (const Value& form : *forms) (void)interp.eval(form, Environment{});
    return 0;
}
