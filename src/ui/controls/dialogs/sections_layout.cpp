/*
 * Stacks sections from the top, each an item with an optional leading item, padding, optional
 * alignment and optional flexibility, and puts the actions below them in a row when they fit the
 * width and in a column otherwise. Every setter leaves things alone when the value is unchanged;
 * otherwise it watches the new items, recomputes the implicit size and schedules a polish.
 * updatePolish sets the section widths first so that wrapping text reports its height, then places
 * the sections top to bottom, shrinking flexible ones when the body is too short, then places the
 * actions.
 */
#include "ui/controls/dialogs/sections_layout.h"

#include <algorithm>
#include <cmath>

namespace kelvane::ui {
namespace {

// Negative implicit sizes count as 0, and so does a null item.
double naturalWidth(const QQuickItem* item) { return item ? std::max(0.0, item->implicitWidth()) : 0; }
double naturalHeight(const QQuickItem* item) { return item ? std::max(0.0, item->implicitHeight()) : 0; }
bool shown(const QQuickItem* item) { return item && item->isVisible(); }

} // namespace

SectionsLayoutItem::SectionsLayoutItem(QQuickItem* parent) : QQuickItem(parent) {}

void SectionsLayoutItem::setSections(std::vector<Section> sections)
{
    if (sections == m_sections)
        return;
    m_sections = std::move(sections);
    for (const auto& s : m_sections) {
        watch(s.item);
        watch(s.leading);
    }
    updateImplicitSize();
    polish();
}

void SectionsLayoutItem::setActions(Actions actions)
{
    if (actions == m_actions)
        return;
    m_actions = std::move(actions);
    for (const auto& item : m_actions.items)
        watch(item);
    updateImplicitSize();
    polish();
}

void SectionsLayoutItem::setMaxNaturalWidth(double width)
{
    if (width == m_maxNaturalWidth)
        return;
    m_maxNaturalWidth = width;
    updateImplicitSize();
    polish();
}

// Each item's implicit size and visibility changes trigger a new implicit size and a new layout.
void SectionsLayoutItem::watch(QQuickItem* item)
{
    if (!item)
        return;
    // One connection per item and signal, however often the lists are set again.
    connect(item, &QQuickItem::implicitWidthChanged, this, &SectionsLayoutItem::itemChanged, Qt::UniqueConnection);
    connect(item, &QQuickItem::implicitHeightChanged, this, &SectionsLayoutItem::itemChanged, Qt::UniqueConnection);
    connect(item, &QQuickItem::visibleChanged, this, &SectionsLayoutItem::itemChanged, Qt::UniqueConnection);
}

void SectionsLayoutItem::itemChanged()
{
    updateImplicitSize();
    polish();
}

// Example with shown actions 40, 60 and 50 wide, spacing 8 and padding 12 on each side: 150 + 16 +
// 24 = 190; with stretch every action counts as the widest, so 180 + 16 + 24 = 220; with none
// shown the result is 0 and includes no padding.
double SectionsLayoutItem::actionsRowWidth() const
{
    double width = 0;
    int count = 0;
    for (const auto& item : m_actions.items)
        if (shown(item)) {
            width += naturalWidth(item);
            ++count;
        }
    if (count == 0)
        return 0;
    if (m_actions.stretch) {
        double widest = 0;
        for (const auto& item : m_actions.items)
            if (shown(item))
                widest = std::max(widest, naturalWidth(item));
        width = widest * count;
    }
    return width + m_actions.spacing * (count - 1) + m_actions.padding.left + m_actions.padding.right;
}

// Each shown section counts its top and bottom padding plus the taller of its item and leading
// item; the actions add their padding plus either the tallest action (row) or the sum of their
// heights with overflowSpacing between them (column).
double SectionsLayoutItem::heightAt(double width, bool* column) const
{
    double height = 0;
    for (const auto& s : m_sections)
        if (shown(s.item))
            height += s.padding.top + std::max(naturalHeight(s.item), shown(s.leading) ? naturalHeight(s.leading) : 0) +
                      s.padding.bottom;
    int count = 0;
    double rowHeight = 0, columnHeight = 0;
    for (const auto& item : m_actions.items)
        if (shown(item)) {
            rowHeight = std::max(rowHeight, naturalHeight(item));
            columnHeight += naturalHeight(item) + (count ? m_actions.overflowSpacing : 0);
            ++count;
        }
    // A column is used when forced, or when the row is wider than the width by more than half a
    // pixel: a 190-wide row stays a row at a width of 189.6 but becomes a column at 189.4.
    const bool inColumn = count > 0 && (m_actions.column || actionsRowWidth() > width + 0.5);
    if (column)
        *column = inColumn;
    if (count)
        height += m_actions.padding.top + (inColumn ? columnHeight : rowHeight) + m_actions.padding.bottom;
    return height;
}

// The width is the wider of the action row and the widest section, capped at m_maxNaturalWidth;
// the height is measured at the current width once there is one, else at that natural width.
void SectionsLayoutItem::updateImplicitSize()
{
    double width = actionsRowWidth();
    for (const auto& s : m_sections)
        if (shown(s.item))
            width = std::max(width, s.padding.left + naturalWidth(s.item) +
                                        (shown(s.leading) ? naturalWidth(s.leading) + s.leadingGap : 0) +
                                        s.padding.right);
    width = std::min(width, m_maxNaturalWidth);
    setImplicitWidth(width);
    setImplicitHeight(heightAt(this->width() > 0 ? this->width() : width, nullptr));
}

void SectionsLayoutItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A new width can change how the text wraps and so the height, so the implicit size is
    // computed again.
    if (newGeometry.size() != oldGeometry.size()) {
        updateImplicitSize();
        polish();
    }
}

void SectionsLayoutItem::updatePolish()
{
    const double w = width();
    // Pass 1: widths first, so that wrapping text reports the height it takes at that width.
    for (const auto& s : m_sections) {
        if (!shown(s.item))
            continue;
        double inner = std::max(0.0, w - s.padding.left - s.padding.right);
        if (shown(s.leading)) {
            s.leading->setSize({naturalWidth(s.leading), naturalHeight(s.leading)});
            inner = std::max(0.0, inner - naturalWidth(s.leading) - s.leadingGap);
        }
        // An aligned section keeps its natural width up to the inner width, while an unaligned one
        // takes the whole inner width.
        s.item->setWidth(s.align ? std::min(inner, naturalWidth(s.item)) : inner);
    }
    bool column = false;
    const double natural = heightAt(w, &column);
    m_actionsInColumn = column;
    // Pass 2: the flexible section gives up what the body lacks.
    double shortBy = std::max(0.0, natural - height());
    double y = 0;
    for (const auto& s : m_sections) {
        if (!shown(s.item))
            continue;
        double h = naturalHeight(s.item);
        // Example: measured 500, body 420, so shortBy is 80; a flexible section 200 high gets 120
        // and is clipped. Flexible sections give in order until the shortfall is covered.
        if (s.flexible && shortBy > 0) {
            const double give = std::min(shortBy, h);
            h -= give;
            shortBy -= give;
            s.item->setClip(true);
        } else if (s.flexible) {
            s.item->setClip(false);
        }
        const double rowHeight = std::max(h, shown(s.leading) ? naturalHeight(s.leading) : 0);
        double x = s.padding.left;
        if (shown(s.leading)) {
            s.leading->setPosition({x, y + s.padding.top});
            x += naturalWidth(s.leading) + s.leadingGap;
        }
        const double inner = std::max(0.0, w - x - s.padding.right);
        if (s.align)
            x += (inner - s.item->width()) * (*s.align + 1) / 2;
        s.item->setPosition({x, y + s.padding.top});
        s.item->setHeight(h);
        y += s.padding.top + rowHeight + s.padding.bottom;
    }
    // Pass 3: the actions, in a row when they fit, else in a column aligned to the end.
    std::vector<QQuickItem*> actions;
    for (const auto& item : m_actions.items)
        if (shown(item))
            actions.push_back(item);
    if (actions.empty())
        return;
    const Insets& p = m_actions.padding;
    y += p.top;
    const double inner = std::max(0.0, w - p.left - p.right);
    if (column) {
        for (QQuickItem* item : actions) {
            const double iw = m_actions.stretchColumn ? inner : std::min(inner, naturalWidth(item));
            item->setSize({iw, naturalHeight(item)});
            // In a column each action's right edge sits at the inner width's end; stretchColumn
            // makes each action fill the inner width.
            item->setPosition({p.left + (inner - iw), y});
            y += naturalHeight(item) + m_actions.overflowSpacing;
        }
        return;
    }
    double rowHeight = 0;
    for (QQuickItem* item : actions)
        rowHeight = std::max(rowHeight, naturalHeight(item));
    const auto n = double(actions.size());
    if (m_actions.stretch) {
        // Example: an inner width of 240, spacing 6 and 3 actions give each action (240 - 12) / 3
        // = 76.
        const double share = (inner - m_actions.spacing * (n - 1)) / n;
        double x = p.left;
        for (QQuickItem* item : actions) {
            item->setSize({share, rowHeight});
            item->setPosition({x, y});
            x += share + m_actions.spacing;
        }
        return;
    }
    double used = 0;
    for (QQuickItem* item : actions)
        used += naturalWidth(item);
    // free is the room left after the natural widths and the base spacing, never below 0.
    const double free = std::max(0.0, inner - used - m_actions.spacing * (n - 1));
    double gap = m_actions.spacing, x = p.left;
    using Spread = Actions::Spread;
    // Example with free 60 and 3 actions: between adds 30 to each gap, around adds 20 to each gap
    // and starts 10 in, evenly adds 15 to each gap and starts 15 in, and none shifts the whole row
    // by the alignment.
    switch (m_actions.spread) {
    case Spread::none: x += free * (m_actions.align + 1) / 2; break;
    case Spread::between: gap += n > 1 ? free / (n - 1) : 0; break;
    case Spread::around:
        gap += free / n;
        x += free / n / 2;
        break;
    case Spread::evenly:
        gap += free / (n + 1);
        x += free / (n + 1);
        break;
    }
    for (QQuickItem* item : actions) {
        item->setSize({naturalWidth(item), naturalHeight(item)});
        // Shorter actions are centred vertically in the row.
        item->setPosition({x, y + (rowHeight - naturalHeight(item)) / 2});
        x += naturalWidth(item) + gap;
    }
}

} // namespace kelvane::ui
