/*
 * Looks up an embedded file by exact name, by binary search when the table is marked sorted and by
 * a linear scan otherwise.
 */
#include "embed/embedded_files.h"

#include <algorithm>

namespace brask {

const EmbeddedFile* EmbeddedTable::find(std::string_view name) const {
    if (sorted_) {
        auto it = std::lower_bound(files_.begin(), files_.end(), name,
                                   [](const EmbeddedFile& f, std::string_view n) { return f.name < n; });
        // lower_bound finds the first name not less than the one asked for, so equality is still
        // checked.
        return it != files_.end() && it->name == name ? &*it : nullptr;
    }
    auto it = std::find_if(files_.begin(), files_.end(), [&](const EmbeddedFile& f) { return f.name == name; });
    return it != files_.end() ? &*it : nullptr;
}

} // namespace brask
