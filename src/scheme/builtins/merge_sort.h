// The stable merge sort behind sort, sort! and stable-sort: it splits at n / 2, sorts the left half before
// the right one and asks less(right, left) during the merge, so a script's comparator sees a fixed order of
// calls; std::sort would give no such guarantee and may misbehave on an inconsistent comparator.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace brask::scheme {

namespace detail {

// Sorts items[lo, hi) using scratch of the same size; less answers nothing on an error, which ends the sort.
template <class T, class Less>
bool merge_sort_range(std::vector<T>& items, std::vector<T>& scratch, std::size_t lo, std::size_t hi,
                      Less& less) {
    std::size_t n = hi - lo;
    if (n < 2) return true;
    std::size_t mid = lo + n / 2;
    if (!merge_sort_range(items, scratch, lo, mid, less)) return false;
    if (!merge_sort_range(items, scratch, mid, hi, less)) return false;
    std::size_t i = lo, j = mid, out = lo;
    while (i < mid && j < hi) {
        std::optional<bool> right_first = less(items[j], items[i]);
        if (!right_first) return false;
        scratch[out++] = *right_first ? std::move(items[j++]) : std::move(items[i++]);
    }
    while (i < mid) scratch[out++] = std::move(items[i++]);
    while (j < hi) scratch[out++] = std::move(items[j++]);
    for (std::size_t k = lo; k < hi; ++k) items[k] = std::move(scratch[k]);
    return true;
}

} // namespace detail

// Sorts in place; false when less reported an error, after which the items are left half moved and must
// be dropped.
template <class T, class Less>
bool merge_sort(std::vector<T>& items, Less&& less) {
    if (items.size() < 2) return true;
    std::vector<T> scratch(items.size());
    return detail::merge_sort_range(items, scratch, 0, items.size(), less);
}

} // namespace brask::scheme
