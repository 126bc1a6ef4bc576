// Every seed of the fuzz target (the game scripts and the interpreter's test scripts) goes through it
// once, so the sanitizer build checks the target and its seeds on every test run.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

TEST(SchemeFuzzSeeds, EverySeedRunsThroughTheTarget) {
    std::size_t seeds = 0;
    for (const char* dir : {BRASK_FUZZ_SEEDS_GAMES, BRASK_FUZZ_SEEDS_TESTS}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() != ".scm") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
            ++seeds;
        }
    }
    EXPECT_GT(seeds, 90u);
}

}  // namespace
