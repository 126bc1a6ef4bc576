/*
 * Checks the two generated EmbeddedTable fixtures, one sorted by the bytes of its names and one
 * kept in its given order. Both must hold the same four files in their own order. find must return
 * exactly the stored bytes, including a NUL inside a file and an empty file, and must return null
 * for any name that is not an exact match.
 */
#include "embed_test_ordered.h"
#include "embed_test_sorted.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brask {
namespace {

std::vector<std::string> names(const EmbeddedTable& table) {
    std::vector<std::string> out;
    for (const auto& f : table.files()) out.emplace_back(f.name);
    return out;
}

TEST(EmbeddedFiles, SortedTableIsInByteOrderOfNames) {
    EXPECT_EQ(names(embedded::sorted_fixture()),
              (std::vector<std::string>{"alpha.bin", "empty", "zeta.txt", "Атласные.svgz"}));
}

TEST(EmbeddedFiles, KeepOrderTableIsInTheGivenOrder) {
    EXPECT_EQ(names(embedded::ordered_fixture()),
              (std::vector<std::string>{"zeta.txt", "alpha.bin", "empty", "Атласные.svgz"}));
}

TEST(EmbeddedFiles, FindReturnsTheExactBytes) {
    for (const EmbeddedTable* table : {&embedded::sorted_fixture(), &embedded::ordered_fixture()}) {
        struct Case { std::string name; std::string bytes; };
        // The explicit length of 11 keeps the NUL inside alpha.bin's bytes instead of stopping
        // there.
        for (const Case& c : {Case{"zeta.txt", "zeta"}, Case{"alpha.bin", std::string("alpha\0bytes", 11)},
                              Case{"empty", ""}, Case{"Атласные.svgz", "x"}}) {
            const EmbeddedFile* f = table->find(c.name);
            ASSERT_NE(f, nullptr) << c.name;
            EXPECT_EQ(f->bytes, c.bytes) << c.name;
        }
        // An empty name, a prefix, a trailing space, a different case and a name past the end must
        // all miss.
        for (const char* missing : {"", "zeta", "zeta.txt ", "alpha.BIN", "zzz"}) {
            EXPECT_EQ(table->find(missing), nullptr) << missing;
        }
    }
}

} // namespace
} // namespace brask
