/*
 * Turns a "segmentedbutton" record into segment skins inside the base's equal cells. apply checks
 * the selection rules, reuses one skin per visible segment by position, reconciles every segment's
 * "icon" and "label" controls together in the stash, then moves each into its own segment's
 * holder. drawSegment resolves one segment's colours and padding from its states, and
 * segmentPressed works out the next selection and writes it back. apply stores what the other two
 * read: m_values, m_selected, m_multiple, m_allowEmpty and m_style, so a press only acts on
 * segments an apply has already laid out.
 */
#include "ui/controls/buttons/segmented_button_control.h"

#include "core/decode/attribute.h"
#include "core/decode/json.h"
#include "ui/element/named_children.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/element/tooltip_item.h"
#include "ui/interaction/button_look.h"
#include "ui/interaction/interaction_tokens.h"
#include "core/decode/geometry.h"
#include "core/style/tooltip_badge.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/equal_cells_layout.h"
#include "ui/style/icon_glyph.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kelvane::ui {
namespace {

// "selected": a JSON list whose values are compared as text.
std::vector<std::string> selectedValues(const Control& c)
{
    // When fromAttribute yields no list the result is empty, which the checks in apply then treat
    // as nothing selected.
    return json::fromAttribute(c, "selected",
                               [](json::Element e) -> std::optional<std::vector<std::string>> {
                                   std::vector<std::string> out;
                                   for (json::Element v : json::requireArray(e, "selected values"))
                                       out.push_back(json::toText(v));
                                   return out;
                               })
        .value_or(std::vector<std::string>{});
}

// outlined-segmented-button: 12 px at the sides.
constexpr EdgeInsets kSegmentPadding{12, 0, 12, 0};

bool contains(const std::vector<std::string>& values, const std::string& value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

SegmentedButtonControl::~SegmentedButtonControl() = default;

QQuickItem* SegmentedButtonControl::createItems(QQuickItem* parentItem)
{
    return createSegmentedItems(parentItem, QStringLiteral("SegmentedButton"));
}

void SegmentedButtonControl::apply(const ControlViewModel& viewModel)
{
    // m_skin stays null when the "SegmentedButton" skin could not be created, and there is then
    // nothing to fill.
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    // Segments are the children named "segment" (the package names them by their type).
    std::vector<ControlPtr> segments;
    // An unnamed child counts by its type; a child with any other name is skipped, even when its
    // type is "segment".
    for (const auto& child : viewModel.children)
        if (child->isVisible() && (child->name == "segment" || (!child->name && child->type == "segment")))
            segments.push_back(child);
    // The flags and the selection are stored before the checks, so they hold the record's latest
    // values even when an error box is shown.
    m_multiple = c.attrBool("allowMultipleSelection", false);
    m_allowEmpty = c.attrBool("allowEmptySelection", false);
    m_selected = selectedValues(c);

    // The checks, in order; each replaces the control with its error box.
    if (segments.empty())
        return showError(QStringLiteral("SegmentedButton.segments must be provided and contain at minimum one visible segment"));
    for (const auto& segment : segments)
        if (!segment->attr("value")) {
            reportMalformedAttribute(*segment, "value", "a segment must have a value");
            return showError(QString::fromStdString("SegmentedButton segment \"" + segment->id + "\" must have a \"value\""));
        }
    if (m_selected.empty() && !m_allowEmpty)
        return showError(QStringLiteral("SegmentedButton.selected must be provided and contain at minimum one value because "
                         "allow_empty_selection=False"));
    // For example, with single selection and no empty selection, selected ["a","b"] fails here,
    // while ["a"] passes.
    if (!m_multiple && !m_allowEmpty && m_selected.size() != 1)
        return showError(QStringLiteral("SegmentedButton.selected must be provided and contain exactly one value because "
                         "allow_multiple_selection=False"));
    // For example, three selected values over two visible segments fail here.
    if (m_multiple && m_selected.size() > segments.size())
        return showError(QStringLiteral("The length of SegmentedButton.selected must be less than or equal to the number of "
                         "visible segments"));
    // Only acts when an earlier apply left the error box showing.
    hideError();

    // "padding": the button spreads over the width offered, less these insets.
    if (const auto insets = parseEdgeInsets(c, "padding")) {
        m_box->setPadding({insets->left, insets->top, insets->right, insets->bottom});
        m_box->setAlignment(BoxLayoutItem::Align{0, 0});
        // Drops the handler a previous apply connected, so at most one spread runs on each width
        // change.
        QObject::disconnect(m_box, &QQuickItem::widthChanged, nullptr, nullptr);
        auto spread = [box = m_box, l = insets->left, r = insets->right] {
            // For example, a box 300 wide with insets 10 and 20 gives the button 270; a box
            // narrower than 30 gives it 0 instead of a negative width.
            box->setChildSize(std::max(0.0, box->width() - l - r), std::nullopt);
        };
        QObject::connect(m_box, &QQuickItem::widthChanged, m_box, spread);
        spread();
    } else {
        QObject::disconnect(m_box, &QQuickItem::widthChanged, nullptr, nullptr);
        m_box->setPadding({});
        m_box->setAlignment(std::nullopt);
        m_box->setChildSize(std::nullopt, std::nullopt);
    }
    {
        const Theme& t = theme();
        ButtonKindLook kind;
        kind.foreground = themeRole(*this, ColorRole::onSurface);
        kind.background = Color::fromArgb(0);
        kind.padding = kSegmentPadding;
        // This look only supplies the defaults the "style" attribute is parsed against; each
        // segment's own colours come from drawSegment.
        m_style = parseButtonStyle(&t, c, styleDefaultsOf(t, kind));
    }

    const bool vertical = c.attrString("direction", "horizontal") == "vertical";
    m_cells->setVertical(vertical);
    setSkinProperty(m_skin, "vertical", vertical);
    const bool showSelectedIcon = c.attrBool("showSelectedIcon", true);
    // The "selectedIcon" control replaces the check mark: its glyph is drawn in each selected segment.
    std::optional<GlyphText> selectedGlyph;
    // When the name has no glyph, selectedGlyph stays empty and no check properties are set below,
    // so the skin keeps its own check mark.
    if (const ControlPtr icon = visibleChildNamed(viewModel.children, "selectedIcon"))
        selectedGlyph = glyphOf(icon->attrString("name", ""));

    // Pass 1: one segment skin per segment, reused by position.
    while (m_segments.size() > segments.size()) {
        // Skins are reused by position, so surplus ones are deleted from the end only.
        delete m_segments.back().data();
        m_segments.pop_back();
    }
    while (m_segments.size() < segments.size()) {
        QQuickItem* skin = context().createStyleItem(QStringLiteral("Segment"), m_cells);
        if (!skin)
            return;
        const std::size_t index = m_segments.size();
        // The captured index stays right because skins are only ever added or removed at the end.
        SignalRelay::connect(skin, "clicked()", [this, index] { segmentPressed(index); });
        watchStates(skin, [this, index] { drawSegment(index); });
        m_segments.emplace_back(skin);
    }
    // Pass 2: the segments' own controls, reconciled together, then placed in their segments.
    const AppState& state = context().store().state();
    std::vector<ControlPtr> records;
    std::vector<std::size_t> owner;
    m_values.clear();
    // records and owner grow together: owner[e] is the index of the segment that records[e]
    // belongs to, with at most one icon, then one label, per segment.
    for (std::size_t i = 0; i < segments.size(); ++i) {
        m_values.push_back(segments[i]->attrString("value", ""));
        std::vector<ControlPtr> own;
        for (const auto& childId : segments[i]->childIds)
            if (ControlPtr child = state.get(childId))
                own.push_back(child);
        for (const char* slot : {"icon", "label"})
            if (ControlPtr child = visibleChildNamed(own, slot)) {
                records.push_back(child);
                owner.push_back(i);
            }
    }
    // The loop below pairs elements[e] with records[e] and owner[e], so it relies on them matching
    // one to one, in the same order.
    const auto& elements = reconcileChildren(records, m_stash);
    const bool disabled = isDisabled();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        QQuickItem* skin = m_segments[i];
        const bool selected = contains(m_selected, m_values[i]);
        const bool showCheck = selected && showSelectedIcon;
        setSkinProperty(skin, "selected", selected);
        setSkinProperty(skin, "first", i == 0);
        setSkinProperty(skin, "last", i + 1 == segments.size());
        setSkinProperty(skin, "vertical", vertical);
        setSkinProperty(skin, "showCheck", showCheck);
        if (selectedGlyph) {
            setSkinProperty(skin, "checkText", selectedGlyph->text);
            setSkinProperty(skin, "checkFamily", selectedGlyph->family);
        }
        // A segment is disabled when the whole control is, or when its own "disabled" is set.
        const bool segmentDisabled = disabled || segments[i]->attrBool("disabled", false);
        skin->setEnabled(!segmentDisabled);
        drawSegment(i);
        // The segment's "tooltip", not while it is disabled.
        m_tooltips.resize(segments.size());
        std::optional<Tooltip> tooltip;
        if (!segmentDisabled) {
            try {
                // A malformed tooltip is reported and leaves the tooltip empty, so the segment
                // gets none rather than the whole control failing.
                tooltip = parseTooltip(*segments[i], &theme());
            } catch (const std::exception& e) {
                reportMalformedAttribute(*segments[i], "tooltip", e.what());
            }
        }
        showTooltip(context(), theme(), skin, m_tooltips[i], tooltip);
        // The skin exposes "holder" as the item that takes the segment's icon and label.
        auto* holder = skin->property("holder").value<QQuickItem*>();
        for (std::size_t e = 0; e < elements.size(); ++e) {
            if (owner[e] != i)
                continue;
            QQuickItem* item = elements[e]->item();
            item->setParentItem(holder);
            // The check mark takes the icon's place on a selected segment.
            const bool isIcon = records[e]->name == "icon";
            // Only the icon gives way to the check mark; the label always stays visible.
            item->setVisible(!(isIcon && showCheck));
        }
    }
}

void SegmentedButtonControl::drawSegment(std::size_t index)
{
    // The state watcher can call with an index whose skin has already been deleted; control() is
    // null before any record has been applied.
    QQuickItem* skin = index < m_segments.size() ? m_segments[index].data() : nullptr;
    if (!skin || !control())
        return;
    // outlined-segmented-button: on-surface content on no fill, on-secondary-container on the
    // secondary container when selected; the outline in outline (12 % on-surface when disabled).
    ControlStates states = statesOf(skin);
    // The selection comes from the skin property apply set, so a redraw from a hover or press
    // keeps the last applied selection.
    const bool selected = skin->property("selected").toBool();
    if (selected)
        states = states.with(ControlState::selected);
    ButtonKindLook kind;
    kind.foreground = themeRole(*this, selected ? ColorRole::onSecondaryContainer : ColorRole::onSurface);
    kind.background = selected ? themeRole(*this, ColorRole::secondaryContainer) : Color::fromArgb(0);
    kind.padding = kSegmentPadding;
    kind.side = BorderSide{themeRole(*this, ColorRole::outline), 1, BorderSide::kStrokeAlignInside};
    // The look is resolved from the kind's defaults, the parsed "style" and the states together;
    // "selected" was added to the states above.
    const ButtonLook look = resolveButtonLook(theme(), kind, m_style, states);
    setSkinProperty(skin, "fillColor", look.background);
    setSkinProperty(skin, "labelColor", look.foreground);
    setSkinProperty(skin, "overlayColor", look.overlay);
    setSkinProperty(skin, "borderColor", look.borderColor);
    setSkinProperty(skin, "leftPadding", look.padding.left);
    setSkinProperty(skin, "topPadding", look.padding.top);
    setSkinProperty(skin, "rightPadding", look.padding.right);
    setSkinProperty(skin, "bottomPadding", look.padding.bottom);
}

void SegmentedButtonControl::segmentPressed(std::size_t index)
{
    // The index is checked because the skin's click can arrive for a position beyond the last
    // applied segments.
    if (index >= m_values.size() || isDisabled())
        return;
    const std::string& value = m_values[index];
    std::vector<std::string> next = m_selected;
    const bool wasSelected = contains(next, value);
    if (m_multiple) {
        if (wasSelected)
            std::erase(next, value);
        else
            next.push_back(value);
    } else {
        // In single mode, pressing the selected segment clears the selection only when empty
        // selection is allowed; otherwise the selection becomes just the pressed value.
        next = wasSelected && m_allowEmpty ? std::vector<std::string>{} : std::vector<std::string>{value};
    }
    // For example, in multiple mode with ["b"] and no empty selection, pressing "b" would leave
    // nothing, so the press is ignored.
    if (next.empty() && !m_allowEmpty)
        return;
    // For example, in single mode with ["a"], pressing "a" again gives ["a"], and no change is
    // sent.
    if (next == m_selected)
        return;
    // m_selected is not changed here; the new list comes back through the record and the next
    // apply.
    const std::string list = nlohmann::json(next).dump();
    backend().updateControlState(id(), {{"selected", list}});
    sendEvent("change", list);
}

} // namespace kelvane::ui
