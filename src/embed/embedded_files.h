// Files built into the program: a constant table of (file name, bytes), made by brask_embed in CMake.
#pragma once

#include <span>
#include <string_view>

namespace brask {

struct EmbeddedFile {
    std::string_view name;
    std::string_view bytes;
};

class EmbeddedTable {
public:
    constexpr EmbeddedTable(std::span<const EmbeddedFile> files, bool sorted) : files_(files), sorted_(sorted) {}

    std::span<const EmbeddedFile> files() const { return files_; }

    // The entry with exactly this name, or null.
    const EmbeddedFile* find(std::string_view name) const;

private:
    std::span<const EmbeddedFile> files_;
    bool sorted_;
};

} // namespace brask
