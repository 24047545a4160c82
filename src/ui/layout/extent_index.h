#pragma once
// The lengths of a list's items along its scroll axis, where most are not measured yet: an
// unmeasured item counts as the estimate. A Fenwick tree over (measured − estimate) answers
// "where does item i start" and "which item lies at this offset" in O(log n) and O(log² n),
// so a list of 100 000 items of different heights lays out at the cost of what is on screen.

#include <cstddef>
#include <vector>

namespace kelvane::ui {

class ExtentIndex {
public:
    // `count` unmeasured items of length `estimate`. O(n).
    void reset(std::size_t count, double estimate);
    [[nodiscard]] std::size_t size() const { return m_extent.size(); }
    [[nodiscard]] double estimate() const { return m_estimate; }

    // The same lengths after the items were reordered, inserted or removed: `oldIndexOfNew[i]` is
    // where item i was (-1: new). Lengths measured so far move with their items. O(n log n).
    [[nodiscard]] ExtentIndex remapped(const std::vector<std::ptrdiff_t>& oldIndexOfNew, double fallbackEstimate) const;

    // Records a measured length. O(log n).
    void set(std::size_t index, double extent);
    [[nodiscard]] bool measured(std::size_t index) const { return m_measured[index]; }
    [[nodiscard]] double extent(std::size_t index) const;

    // Where item `index` starts with `gap` between items (index == size(): the end). O(log n).
    [[nodiscard]] double start(std::size_t index, double gap) const;
    // The last item starting at or before `offset`, 0 for an offset before the first. O(log² n).
    [[nodiscard]] std::size_t indexAt(double offset, double gap) const;

private:
    [[nodiscard]] double deltaPrefix(std::size_t count) const;

    double m_estimate = 0;
    std::vector<double> m_extent;
    std::vector<bool> m_measured;
    std::vector<double> m_tree; // 1-based Fenwick tree of extent − estimate
};

} // namespace kelvane::ui
