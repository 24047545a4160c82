/*
 * Item i starts at i × (estimate + gap) plus the sum of the (extent − estimate) deltas of the
 * items before it. That sum comes from the Fenwick tree, and indexAt() bisects over those starts.
 */
#include "ui/layout/extent_index.h"

namespace kelvane::ui {

void ExtentIndex::reset(std::size_t count, double estimate)
{
    m_estimate = estimate;
    m_extent.assign(count, 0);
    m_measured.assign(count, false);
    // The tree is one longer because it is 1-based. It starts at zero since every item equals the
    // estimate.
    m_tree.assign(count + 1, 0);
}

ExtentIndex ExtentIndex::remapped(const std::vector<std::ptrdiff_t>& oldIndexOfNew, double fallbackEstimate) const
{
    ExtentIndex next;
    // A positive estimate carries over; otherwise the fallback is used.
    next.reset(oldIndexOfNew.size(), m_estimate > 0 ? m_estimate : fallbackEstimate);
    for (std::size_t i = 0; i < oldIndexOfNew.size(); ++i) {
        const auto old = oldIndexOfNew[i];
        if (old >= 0 && std::size_t(old) < size() && measured(std::size_t(old)))
            next.set(i, extent(std::size_t(old)));
    }
    return next;
}

double ExtentIndex::extent(std::size_t index) const { return m_measured[index] ? m_extent[index] : m_estimate; }

void ExtentIndex::set(std::size_t index, double extent)
{
    // The difference is taken from the current value, the estimate while unmeasured, so measuring
    // again only adds what changed.
    const double change = extent - this->extent(index);
    m_extent[index] = extent;
    m_measured[index] = true;
    if (change == 0)
        return;
    // i & (~i + 1) is the lowest set bit of i.
    for (std::size_t i = index + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += change;
}

double ExtentIndex::deltaPrefix(std::size_t count) const
{
    double sum = 0;
    for (std::size_t i = count; i > 0; i -= i & (~i + 1))
        sum += m_tree[i];
    return sum;
}

double ExtentIndex::start(std::size_t index, double gap) const
{
    // Example: estimate 20 and gap 4, with items 0 and 1 measured at 30 and 10 (deltas +10 and
    // −10). start(2) = 2 × 24 + 0 = 48 = 30 + 4 + 10 + 4.
    return double(index) * (m_estimate + gap) + deltaPrefix(index);
}

std::size_t ExtentIndex::indexAt(double offset, double gap) const
{
    if (m_extent.empty() || offset <= 0)
        return 0;
    // Starts grow with the index: the last start ≤ offset by bisection.
    std::size_t low = 0, high = m_extent.size() - 1;
    while (low < high) {
        // Rounding mid up lets low = mid always make progress.
        const std::size_t mid = low + (high - low + 1) / 2;
        if (start(mid, gap) <= offset)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

} // namespace kelvane::ui
