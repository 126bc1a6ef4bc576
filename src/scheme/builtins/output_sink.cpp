#include "scheme/builtins/output_sink.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace brask::scheme {

namespace {

// The interpreter runs on one thread; the sink is swapped only by tests and tools around their runs.
OutputSink& current_sink() {
    static OutputSink sink;
    return sink;
}

} // namespace

OutputSink set_output_sink(OutputSink sink) { return std::exchange(current_sink(), std::move(sink)); }

void write_output(std::string_view text) {
    if (const OutputSink& sink = current_sink()) {
        sink(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
}

bool debug_output_enabled() { return std::getenv("BRASK_SCHEME_DEBUG") != nullptr; }

} // namespace brask::scheme
