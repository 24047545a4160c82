/*
 * Builds the bordered or sliding iOS segmented control from one style item per visible child.
 * createItems builds the shared items and, in the sliding form, places the thumb again whenever
 * the cells are laid out. apply checks that there are at least two visible children and works out
 * the colours. It stores the state that contentColor reads, then grows or shrinks the segment
 * skins to the child count and moves each child into its segment. Children get their text and icon
 * colour through childLook, so apply reapplies them when those colours changed. segmentPressed
 * writes the index back and sends "change"; only the bordered form shows it before the next record
 * arrives.
 */
#include "ui/controls/buttons/cupertino_segmented_button_control.h"

#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/equal_cells_layout.h"
#include "ui/style/theme_object.h"

namespace kelvane::ui {
namespace {
constexpr double kPressedOpacity = 0.2;          // the pressed segment's tint over the selected colour
constexpr double kDisabledOpacity = 0.5;
constexpr double kTrackOpacity = 0.12;           // the tertiary system fill over the label colour
constexpr EdgeInsets kSlidingPadding{3, 2, 3, 2};
} // namespace

CupertinoSegmentedButtonControl::~CupertinoSegmentedButtonControl() = default;

QQuickItem* CupertinoSegmentedButtonControl::createItems(QQuickItem* parentItem)
{
    QQuickItem* box = createSegmentedItems(parentItem, QStringLiteral("CupertinoSegmentedButton"));
    // Without a skin nothing is wired, and apply returns at once as well.
    if (m_skin) {
        setSkinProperty(m_skin, "sliding", sliding());
        // The thumb's rectangle comes from the cells' geometry, so it must follow every layout,
        // not only a change of selection.
        QObject::connect(m_cells, &EqualCellsItem::laidOut, m_skin, [this] { placeThumb(); });
    }
    return box;
}

void CupertinoSegmentedButtonControl::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    std::vector<ControlPtr> children;
    for (const auto& child : viewModel.children)
        if (child->isVisible())
            children.push_back(child);
    // Only visible children count: three children with one hidden still make two segments. With
    // fewer than two, the error shows and the segments are left as they were.
    if (children.size() < 2)
        return showError(QString::fromUtf8(tooFewMessage()));
    hideError();
    const Theme& t = theme();
    auto color = [&](const char* attribute, QColor fallback) {
        const auto own = parseColor(&t, c, attribute);
        return own ? toQColor(*own) : fallback;
    };
    auto role = [this](ColorRole r) { return toQColor(themeRole(*this, r)); };
    const QColor primary = toQColor(t.cupertino.primaryColor);
    const QColor background = role(ColorRole::surface);
    const bool disabled = isDisabled();
    const QColor border = disabled ? color("disabledColor", primary) : color("borderColor", primary);
    QColor selectedColor = color("selectedColor", primary);
    QColor unselectedColor = color("unselectedColor", background);
    // The default pressed tint is the primary colour at alpha 0.2.
    QColor pressedColor = color("clickColor", QColor::fromRgbF(primary.redF(), primary.greenF(), primary.blueF(), kPressedOpacity));
    // Disabled, the selected colour keeps half its alpha (opaque becomes 0.5), and the unselected
    // one takes "disabledColor" if it is set.
    if (disabled) {
        selectedColor.setAlphaF(selectedColor.alphaF() * kDisabledOpacity);
        unselectedColor = color("disabledColor", unselectedColor);
    }
    // What the segments' texts are drawn in, known before they are built or applied.
    const std::vector<std::optional<Color>> looksBefore = segmentLooks();
    m_disabled = disabled;
    m_disabledTextColor = parseColor(&t, c, "disabledTextColor");
    m_labelColor = themeRole(*this, ColorRole::onSurface);
    // In the bordered form this replaces any index that a press showed with the record's own.
    m_shownIndex = c.attrInt("selectedIndex");
    m_selectedColor = selectedColor;
    m_unselectedColor = unselectedColor;
    setSkinProperty(m_skin, "borderColor", border);
    m_cells->setProportional(sliding() && c.attrBool("proportionalWidth", false));
    if (!sliding()) {
        // Space around the bordered control.
        const EdgeInsets padding = parseEdgeInsets(c, "padding").value_or(EdgeInsets{});
        m_box->setPadding({padding.left, padding.top, padding.right, padding.bottom});
    }
    if (sliding()) {
        const QColor label = role(ColorRole::onSurface);
        setSkinProperty(m_skin, "trackColor",
                        color("bgColor", QColor::fromRgbF(label.redF(), label.greenF(), label.blueF(), kTrackOpacity)));
        // White on light pages; a raised grey on dark ones.
        setSkinProperty(m_skin, "thumbColor",
                        color("thumbColor", role(t.isDark() ? ColorRole::surfaceContainerHighest : ColorRole::surfaceContainerLowest)));
        const EdgeInsets padding = parseEdgeInsets(c, "padding").value_or(kSlidingPadding);
        // Only the left and top insets are used: padding 4,1,8,1 gives horizontal 4 and vertical
        // 1.
        setSkinProperty(m_skin, "horizontalPadding", padding.left);
        setSkinProperty(m_skin, "verticalPadding", padding.top);
    }

    // Surplus skins are removed from the end, so the remaining ones keep the indexes their click
    // handlers captured.
    while (m_segments.size() > children.size()) {
        delete m_segments.back().data();
        m_segments.pop_back();
    }
    // Each new skin reports its position when clicked. If one cannot be created, the rest of apply
    // is skipped.
    while (m_segments.size() < children.size()) {
        QQuickItem* skin = context().createStyleItem(QStringLiteral("CupertinoSegment"), m_cells);
        if (!skin)
            return;
        const std::size_t index = m_segments.size();
        SignalRelay::connect(skin, "clicked()", [this, index] { segmentPressed(index); });
        m_segments.emplace_back(skin);
    }
    // After the two loops there are exactly as many segments as children, so elements[i] pairs
    // with m_segments[i].
    const auto& elements = reconcileChildren(children, m_stash);
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        QQuickItem* skin = m_segments[i];
        setSkinProperty(skin, "first", i == 0);
        setSkinProperty(skin, "sliding", sliding());
        setSkinProperty(skin, "dividerColor", sliding() ? role(ColorRole::outlineVariant) : border);
        setSkinProperty(skin, "pressedColor", pressedColor);
        skin->setEnabled(!disabled);
        // Each child's item is moved into its segment's "holder" item.
        elements[i]->item()->setParentItem(skin->property("holder").value<QQuickItem*>());
    }
    showSelection();
    // The controls draw again when their colour changed (new ones are not yet among the children
    // when they first apply, so they take theirs here).
    if (segmentLooks() != looksBefore)
        for (const auto& e : elements)
            e->applyPending();
}

std::vector<std::optional<Color>> CupertinoSegmentedButtonControl::segmentLooks() const
{
    std::vector<std::optional<Color>> looks;
    // This walks the children, not the segment skins.
    for (std::size_t i = 0; i < children().size(); ++i)
        looks.push_back(contentColor(i));
    return looks;
}

std::optional<Color> CupertinoSegmentedButtonControl::contentColor(std::size_t index) const
{
    // "disabledTextColor" applies only while disabled. Without it, a disabled segment follows the
    // normal rule with the dimmed colours from apply.
    if (m_disabled && m_disabledTextColor)
        return m_disabledTextColor;
    if (sliding())
        return m_labelColor;
    // The colours are swapped: the selected segment's content takes the unselected colour and the
    // others' the selected one. On a tint fill with a surface-coloured background, the chosen
    // segment's text is the surface colour.
    const bool selected = m_shownIndex && *m_shownIndex == (long long)index;
    const QColor c = selected ? m_unselectedColor : m_selectedColor;
    return Color::fromArgb(c.rgba());
}

std::optional<ChildLook> CupertinoSegmentedButtonControl::childLook(const ControlElement& child) const
{
    const auto& all = children();
    // The child is matched by identity; one that is not found gets no look from here.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == &child) {
            ChildLook look;
            const auto color = contentColor(i);
            if (!color)
                return std::nullopt;
            TextStyle text;
            text.color = color;
            look.text = text;
            look.iconColor = color;
            return look;
        }
    return std::nullopt;
}

void CupertinoSegmentedButtonControl::showSelection()
{
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        // With no index, or one that matches no position (negative or too large), no segment shows
        // as selected.
        const bool selected = m_shownIndex && *m_shownIndex == (long long)i;
        setSkinProperty(m_segments[i], "selected", selected);
        if (!sliding())
            setSkinProperty(m_segments[i], "fillColor", selected ? m_selectedColor : m_unselectedColor);
    }
    placeThumb();
}

void CupertinoSegmentedButtonControl::placeThumb()
{
    if (!sliding() || !m_cells)
        return;
    const auto& cells = m_cells->cells();
    // The thumb hides when the index is missing, negative, or past the last cell; an index of 3
    // with 3 cells hides it.
    const bool shown = m_shownIndex && *m_shownIndex >= 0 && std::size_t(*m_shownIndex) < cells.size();
    setSkinProperty(m_skin, "thumbShown", shown);
    if (shown)
        setSkinProperty(m_skin, "thumbRect", cells[std::size_t(*m_shownIndex)]);
}

void CupertinoSegmentedButtonControl::segmentPressed(std::size_t index)
{
    // Presses while disabled, and indexes past the current segment count, are ignored.
    if (isDisabled() || index >= m_segments.size())
        return;
    // The index goes out as decimal text: segment 2 sends "2" both to the stored state and to the
    // event.
    const std::string text = std::to_string(index);
    backend().updateControlState(id(), {{"selectedindex", text}});
    sendEvent("change", text);
    // The bordered control shows the choice at once; the sliding one waits for the record.
    if (!sliding()) {
        m_shownIndex = (long long)index;
        showSelection();
        // The children are reapplied so their colours follow the new selection.
        for (const auto& e : children())
            e->applyPending();
    }
}

} // namespace kelvane::ui
