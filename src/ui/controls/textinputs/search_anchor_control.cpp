/*
 * Shows a search bar that opens a search view as an overlay popup. createItems builds the bar, a
 * hidden stash item, the view and the view's editor once. apply must come after it, and does
 * nothing when the bar could not be made. Each apply pass reconciles child controls into the bar's
 * and view's holders, takes a changed program value as the query, restyles bar and view, and
 * handles blur requests, the outside-tap watcher and deferred "method" commands. The query in
 * m_text is shared by setQuery, editorTextChanged and the styling methods. m_settingText marks
 * editor updates made by setQuery itself, so their echo is ignored.
 */
#include "ui/controls/textinputs/search_anchor_control.h"

#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "core/decode/json.h"
#include "core/decode/text_style.h"
#include "core/style/state_parsers.h"
#include "core/util/text.h"
#include "ui/controls/textinputs/input_hints.h"
#include "ui/element/named_children.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/overlay/overlay_layer.h"
#include "ui/style/icon_glyph.h"
#include "ui/style/text_font.h"
#include "ui/style/theme_object.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTimer>

#include <cmath>

namespace kelvane::ui {
namespace {

// Material 3 search bar and view (comp search-bar / search-view of the design tokens).
constexpr double kElevation = 6;              // elevation level3, in dp
constexpr double kFullScreenHeader = 72;      // full-screen-header-container-height
constexpr double kDockedHeader = 56;          // docked-header-container-height
constexpr double kDockedRadius = 28;          // docked-container-shape: corner-extra-large
constexpr double kDockedMinWidth = 360;
constexpr double kDockedMaxHeightShare = 2.0 / 3.0; // of the window
// Overlay opacities over the onSurface color, used for the bar's default hover and pressed layer.
constexpr double kHoverOpacity = 0.08;
constexpr double kPressedOpacity = 0.12;

QFont fontOver(QFont font, const std::optional<TextStyle>& style)
{
    // Without a style the theme font is used as is.
    return style ? withTextStyle(std::move(font), *style) : font;
}

// Puts `child` in `holder` in a box of its natural size.
void placeIn(QQuickItem* holder, QPointer<BoxLayoutItem>& box, QQuickItem* child)
{
    // The box is made once into the QPointer and reused on later passes. Its size follows its
    // implicit size from then on.
    if (!box) {
        box = new BoxLayoutItem(holder);
        box->setAlignment(BoxLayoutItem::Align{0, 0});
        QObject::connect(box, &QQuickItem::implicitWidthChanged, box, [b = box.data()] { b->setWidth(b->implicitWidth()); });
        QObject::connect(box, &QQuickItem::implicitHeightChanged, box, [b = box.data()] { b->setHeight(b->implicitHeight()); });
    }
    // Only reparents when needed. A null child empties the box.
    if (child && child->parentItem() != box)
        child->setParentItem(box);
    box->setChild(child);
    // Sized now as well, because the connections above fire only on later changes.
    box->setSize({box->implicitWidth(), box->implicitHeight()});
}

// Lays `children` out along `axis` in a flex layout inside `holder`.
void placeAll(QQuickItem* holder, QPointer<FlexLayoutItem>& layout, FlexLayoutItem::Axis axis,
              const std::vector<ControlElement*>& children)
{
    if (!layout) {
        layout = new FlexLayoutItem(holder);
        layout->setAxis(axis);
        // Horizontal rows get 4 between entries and centered children. The vertical list is packed
        // and stretches children across its width.
        layout->setSpacing(axis == FlexLayoutItem::Axis::horizontal ? 4 : 0);
        layout->setCrossAlignment(axis == FlexLayoutItem::Axis::horizontal ? CrossAxisAlignment::center
                                                                           : CrossAxisAlignment::stretch);
        if (axis == FlexLayoutItem::Axis::horizontal) {
            QObject::connect(layout, &QQuickItem::implicitWidthChanged, layout, [l = layout.data()] { l->setWidth(l->implicitWidth()); });
            QObject::connect(layout, &QQuickItem::implicitHeightChanged, layout, [l = layout.data()] { l->setHeight(l->implicitHeight()); });
        } else {
            // A vertical layout only follows its height; its width is set from outside, as
            // showView does for the controls list.
            QObject::connect(layout, &QQuickItem::implicitHeightChanged, layout, [l = layout.data()] { l->setHeight(l->implicitHeight()); });
        }
    }
    std::vector<FlexLayoutItem::Entry> entries;
    for (ControlElement* child : children) {
        if (child->item()->parentItem() != layout)
            child->item()->setParentItem(layout);
        entries.push_back({child->item(), child->layoutHints()});
    }
    layout->setEntries(std::move(entries));
    if (axis == FlexLayoutItem::Axis::horizontal)
        layout->setSize({layout->implicitWidth(), layout->implicitHeight()});
}

} // namespace

// A press outside the bar while the view is closed.
class SearchAnchorControl::OutsideWatch final : public QObject {
public:
    OutsideWatch(QQuickWindow* window, SearchAnchorControl& owner) : m_window(window), m_owner(owner)
    {
        window->installEventFilter(this);
    }
    ~OutsideWatch() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only presses while the view is closed count. The event is never consumed, so the press
        // still reaches its target.
        if (event->type() != QEvent::MouseButtonPress || m_owner.isViewOpen())
            return false;
        QQuickItem* bar = m_owner.bar();
        const QPointF at = static_cast<QMouseEvent*>(event)->scenePosition();
        // Hit-tested in the bar's own coordinates. A missing bar sends nothing.
        if (bar && !bar->contains(bar->mapFromScene(at)))
            m_owner.sendEvent("tapOutsideBar");
        return false;
    }

private:
    // Guarded, so the destructor skips removing the filter from a window that is already gone.
    QPointer<QQuickWindow> m_window;
    SearchAnchorControl& m_owner;
};

namespace {
// The view editor's keys: Enter submits.
class KeyFilter final : public QObject {
public:
    // Parented to the editor, so it is deleted with it.
    KeyFilter(QObject* parent, std::function<bool(QKeyEvent*)> handle) : QObject(parent), m_handle(std::move(handle)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only key presses reach the handler, and they are consumed only when it returns true.
        return event->type() == QEvent::KeyPress && m_handle(static_cast<QKeyEvent*>(event));
    }

private:
    std::function<bool(QKeyEvent*)> m_handle;
};
} // namespace

SearchAnchorControl::SearchAnchorControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
}

SearchAnchorControl::~SearchAnchorControl()
{
    // The watchers go first so no focus or outside-tap callback reaches this object while it is
    // torn down.
    m_outside.reset();
    m_focus.reset();
    // An open view is closed through the overlay layer that holds it.
    if (m_popup)
        if (OverlayLayer* layer = OverlayLayer::of(*this))
            layer->close(m_popup);
    // Disconnected so a text change during teardown does not call editorTextChanged.
    if (m_editor)
        QObject::disconnect(m_editor, nullptr, nullptr, nullptr);
    // The bar's signal relays hold callbacks into this object and are deleted here, ahead of the
    // bar.
    if (m_bar)
        qDeleteAll(m_bar->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
    // The view is deleted explicitly, whether it currently sits in the stash or the overlay. A
    // null pointer is a no-op.
    delete m_view.data();
}

QQuickItem* SearchAnchorControl::createItems(QQuickItem* parentItem)
{
    m_bar = context().createStyleItem(QStringLiteral("SearchBar"), parentItem);
    // Without a skin item a plain item stands in and m_bar stays null, so apply and the other
    // methods do nothing.
    if (!m_bar)
        return new QQuickItem(parentItem);
    // The hidden stash is where child elements first land and where the view waits while closed.
    m_stash = new QQuickItem(m_bar);
    m_stash->setVisible(false);
    // A click always opens the view; "tap" is sent first only when the program asked for it.
    SignalRelay::connect(m_bar, "clicked()", [this] {
        if (control() && control()->attrBool("onTap", false))
            sendEvent("tap");
        openView();
    });
    // The bar is restyled whenever its hover, press or other states change, not only on apply.
    watchStates(m_bar, [this] {
        if (control())
            showBar(*control());
    });
    m_focus = std::make_unique<ControlFocus>(m_bar, [this](bool focused) { sendEvent(focused ? "focus" : "blur"); });

    // The view is made once and kept: its editor and controls live while the bar does.
    m_view = context().createStyleItem(QStringLiteral("SearchView"), m_stash);
    if (m_view) {
        // The editor goes into the view's "editorHolder", so it appears only inside the view.
        m_editor = context().createStyleItem(QStringLiteral("SingleLineEditor"), m_view->property("editorHolder").value<QQuickItem*>());
        SignalRelay::connect(m_view, "backClicked()", [this] { closeView(); });
    }
    if (m_editor) {
        SignalRelay::connect(m_editor, "textChanged()", [this] { editorTextChanged(); });
        // Enter in the editor goes to viewKey.
        m_keys = new KeyFilter(m_editor, [this](QKeyEvent* e) { return viewKey(e); });
        m_editor->installEventFilter(m_keys);
    }
    return m_bar;
}

void SearchAnchorControl::apply(const ControlViewModel& viewModel)
{
    if (!m_bar)
        return;
    const Control& c = *viewModel.control;
    // Children are placed before styling so the holders already hold the current elements.
    placeChildren(viewModel);
    // The value from the program replaces the query.
    const std::string value = c.attrString("value", "");
    // Only a value that changed since the last pass replaces the query, and only when it differs
    // from the shown text. Passing byUser false sends no change event back.
    if (value != m_lastValue) {
        m_lastValue = value;
        if (QString::fromStdString(value) != m_text)
            setQuery(QString::fromStdString(value), false);
    }
    showBar(c);
    showView(c);
    m_bar->setEnabled(!isDisabled());
    m_focus->apply(c);
    // A blur request is acted on once per distinct attribute value. Repeating the same value does
    // nothing.
    if (const std::string* blur = c.attr("blur"); blur && (!m_lastBlurRequest || *m_lastBlurRequest != *blur)) {
        m_lastBlurRequest = *blur;
        if (m_bar->hasActiveFocus())
            m_bar->setFocus(false);
    }
    // The window filter exists only while "onTapOutsideBar" is set and the bar has a window.
    if (c.attrBool("onTapOutsideBar", false) && m_bar->window()) {
        if (!m_outside)
            m_outside = std::make_unique<OutsideWatch>(m_bar->window(), *this);
    } else {
        m_outside.reset();
    }
    // View commands: cleared first, carried out once this pass is done.
    if (const std::string command = c.attrString("method", ""); !command.empty()) {
        // The command is cleared in the backend first, so the same command can be sent again and
        // is not rerun on the next pass.
        backend().updateControlState(id(), {{"method", ""}});
        // Run after this pass, with the bar as context, so nothing runs once the bar is gone.
        QTimer::singleShot(0, m_bar, [this, command] { runMethod(command); });
    }
}

void SearchAnchorControl::placeChildren(const ControlViewModel& viewModel)
{
    const auto& kids = viewModel.children;
    const ControlPtr barLeading = visibleChildNamed(kids, "barLeading");
    const ControlPtr viewLeading = visibleChildNamed(kids, "viewLeading");
    const auto barTrailing = visibleChildrenNamed(kids, "barTrailing");
    const auto viewTrailing = visibleChildrenNamed(kids, "viewTrailing");
    // The suggestion controls: those named "controls", and those sent without a name.
    std::vector<ControlPtr> controls;
    // A child with no name joins the suggestion list along with those named "controls"; hidden
    // ones are skipped.
    for (const auto& child : kids)
        if (child->isVisible() && (!child->name || *child->name == "controls"))
            controls.push_back(child);
    std::vector<ControlPtr> records;
    auto add = [&](const ControlPtr& r) {
        if (r)
            records.push_back(r);
    };
    add(barLeading);
    add(viewLeading);
    // The records are added in this fixed order because take slices the returned elements in the
    // same order. Changing one means changing the other.
    for (const auto& group : {barTrailing, viewTrailing, controls})
        for (const auto& r : group)
            add(r);
    const auto& elements = reconcileChildren(records, m_stash);
    std::size_t at = 0;
    auto take = [&](std::size_t n) {
        std::vector<ControlElement*> out;
        for (std::size_t i = 0; i < n && at < elements.size(); ++i)
            out.push_back(elements[at++].get());
        return out;
    };
    const auto barLead = take(barLeading ? 1 : 0);
    const auto viewLead = take(viewLeading ? 1 : 0);
    const auto barTrail = take(barTrailing.size());
    const auto viewTrail = take(viewTrailing.size());
    const auto listed = take(controls.size());
    // With no leading child the box is emptied, not removed.
    placeIn(m_bar->property("leadingHolder").value<QQuickItem*>(), m_barLeading, barLead.empty() ? nullptr : barLead[0]->item());
    placeAll(m_bar->property("trailingHolder").value<QQuickItem*>(), m_barTrailing, FlexLayoutItem::Axis::horizontal, barTrail);
    // Without a view only the bar's holders are filled.
    if (!m_view)
        return;
    placeIn(m_view->property("leadingHolder").value<QQuickItem*>(), m_viewLeading, viewLead.empty() ? nullptr : viewLead[0]->item());
    placeAll(m_view->property("trailingHolder").value<QQuickItem*>(), m_viewTrailing, FlexLayoutItem::Axis::horizontal, viewTrail);
    placeAll(m_view->property("controlsHolder").value<QQuickItem*>(), m_controls, FlexLayoutItem::Axis::vertical, listed);
}

void SearchAnchorControl::showBar(const Control& c)
{
    const Theme& t = theme();
    ThemeObject* to = themeObject();
    const ControlStates states = statesOf(m_bar);
    // A state value that does not resolve for the bar's current states falls back to the theme
    // default.
    auto stateColor = [&](const char* attribute, Color fallback) {
        const auto value = parseStateColor(&t, c, attribute);
        return value ? value->resolve(states).value_or(fallback) : fallback;
    };
    const Color onSurface = themeRole(*this, ColorRole::onSurface);
    // By default pressed wins over hovered. With neither state the layer is fully transparent.
    const Color layer = states.has(ControlState::pressed)   ? onSurface.withOpacity(kPressedOpacity)
                        : states.has(ControlState::hovered) ? onSurface.withOpacity(kHoverOpacity)
                                                            : Color::fromArgb(0);
    setSkinProperty(m_bar, "fillColor", toQColor(stateColor("barBgcolor", themeRole(*this, ColorRole::surfaceContainerHigh))));
    setSkinProperty(m_bar, "overlayColor", toQColor(stateColor("barOverlayColor", layer)));
    setSkinProperty(m_bar, "shadowColor", toQColor(parseColor(&t, c, "barShadowColor").value_or(themeRole(*this, ColorRole::shadow))));
    const auto elevation = parseStateDouble(c, "barElevation");
    setSkinProperty(m_bar, "elevation", elevation ? elevation->resolve(states).value_or(kElevation) : kElevation);
    const auto side = parseStateBorderSide(&t, c, "barBorderSide");
    const auto resolvedSide = side ? side->resolve(states) : std::nullopt;
    setSkinProperty(m_bar, "borderWidth", resolvedSide ? resolvedSide->width : 0.0);
    setSkinProperty(m_bar, "borderColor", resolvedSide ? toQColor(resolvedSide->color) : QColor(Qt::transparent));
    const auto shape = parseStateOutlinedBorder(c);
    const auto resolvedShape = shape ? shape->resolve(states) : std::nullopt;
    // Stadium and circle shapes, and no shape at all, send -1. Any other shape sends its top-left
    // corner's horizontal radius as the single radius.
    const bool rounded = resolvedShape && resolvedShape->kind != OutlinedBorderShape::Kind::stadium &&
                         resolvedShape->kind != OutlinedBorderShape::Kind::circle;
    setSkinProperty(m_bar, "shapeRadius", rounded ? resolvedShape->radius.topLeft.x : -1.0);
    const QFont body = to->textStyle(TextStyleRole::bodyLarge)->font();
    const auto textStyle = parseStateTextStyle(&t, c, "barTextStyle");
    const auto hintStyle = parseStateTextStyle(&t, c, "barHintTextStyle");
    const auto queryStyle = textStyle ? textStyle->resolve(states) : std::nullopt;
    const auto hintResolved = hintStyle ? hintStyle->resolve(states) : std::nullopt;
    setSkinProperty(m_bar, "queryFont", fontOver(body, queryStyle));
    setSkinProperty(m_bar, "hintFont", fontOver(body, hintResolved));
    setSkinProperty(m_bar, "textColor", toQColor(queryStyle && queryStyle->color ? *queryStyle->color : onSurface));
    const Color variant = themeRole(*this, ColorRole::onSurfaceVariant);
    setSkinProperty(m_bar, "hintColor", toQColor(hintResolved && hintResolved->color ? *hintResolved->color : variant));
    setSkinProperty(m_bar, "hintText", QString::fromStdString(c.attrString("barHintText", "")));
    setSkinProperty(m_bar, "query", m_text);
    // Padding is only sent when "barPadding" is given; otherwise the skin keeps its own padding.
    if (const auto padding = json::fromAttribute(c, "barPadding", [](json::Element v) { return stateInsetsFromJson(v); })) {
        const EdgeInsets p = padding->resolve(states).value_or(EdgeInsets{16, 0, 16, 0});
        setSkinProperty(m_bar, "leftPadding", p.left);
        setSkinProperty(m_bar, "rightPadding", p.right);
        setSkinProperty(m_bar, "topPadding", p.top);
        setSkinProperty(m_bar, "bottomPadding", p.bottom);
    }
}

void SearchAnchorControl::showView(const Control& c)
{
    // Both view and editor are needed; either missing leaves the view unstyled.
    if (!m_view || !m_editor)
        return;
    const Theme& t = theme();
    ThemeObject* to = themeObject();
    const bool fullScreen = c.attrBool("fullScreen", false);
    setSkinProperty(m_view, "fillColor", toQColor(parseColor(&t, c, "viewBgcolor").value_or(themeRole(*this, ColorRole::surfaceContainerHigh))));
    setSkinProperty(m_view, "dividerColor", toQColor(parseColor(&t, c, "dividerColor").value_or(themeRole(*this, ColorRole::outline))));
    setSkinProperty(m_view, "shadowColor", toQColor(themeRole(*this, ColorRole::shadow)));
    setSkinProperty(m_view, "iconColor", toQColor(themeRole(*this, ColorRole::onSurface)));
    setSkinProperty(m_view, "elevation", c.attrDouble("viewElevation", kElevation));
    // Full screen has square corners and docked has 28. A "viewShape" other than stadium overrides
    // both with its top-left horizontal radius.
    double radius = fullScreen ? 0 : kDockedRadius;
    if (auto shape = parseOutlinedBorder(c, "viewShape"); shape && shape->kind != OutlinedBorderShape::Kind::stadium)
        radius = shape->radius.topLeft.x;
    setSkinProperty(m_view, "cornerRadius", radius);
    const auto side = parseBorderSide(&t, c, "viewSide");
    setSkinProperty(m_view, "borderWidth", side ? side->width : 0.0);
    setSkinProperty(m_view, "borderColor", side ? toQColor(side->color) : QColor(Qt::transparent));
    setSkinProperty(m_view, "headerHeight", c.attrDouble("viewHeaderHeight", fullScreen ? kFullScreenHeader : kDockedHeader));
    const QFont body = to->textStyle(TextStyleRole::bodyLarge)->font();
    const auto hintStyle = parseTextStyle(&t, c, "viewHintTextStyle");
    const auto headerStyle = parseTextStyle(&t, c, "viewHeaderTextStyle");
    // The view's hint falls back to the bar's hint text.
    std::string viewHint = c.attrString("barHintText", "");
    if (auto own = c.attrString("viewHintText"))
        viewHint = *own;
    setSkinProperty(m_view, "hintText", QString::fromStdString(viewHint));
    setSkinProperty(m_view, "hintFont", fontOver(body, hintStyle));
    setSkinProperty(m_view, "hintColor", toQColor(hintStyle && hintStyle->color ? *hintStyle->color : themeRole(*this, ColorRole::onSurfaceVariant)));
    setSkinProperty(m_view, "hintShown", m_text.isEmpty());
    const auto back = glyphOf("arrow_back");
    setSkinProperty(m_view, "backText", back ? back->text : QString());
    setSkinProperty(m_view, "backFamily", back ? back->family : QString());
    setSkinProperty(m_editor, "font", fontOver(body, headerStyle));
    setSkinProperty(m_editor, "color", toQColor(headerStyle && headerStyle->color ? *headerStyle->color : themeRole(*this, ColorRole::onSurface)));
    setSkinProperty(m_editor, "caretColor", toQColor(themeRole(*this, ColorRole::primary)));
    // An empty hint leaves "Search" as the editor's accessible name.
    setSkinProperty(m_editor, "accessibleName", viewHint.empty() ? QStringLiteral("Search") : QString::fromStdString(viewHint));
    setSkinProperty(m_editor, "inputMethodHints",
                    int(inputHintsFor(c, false, false, parseTextCapitalization(attributeText(c, "capitalization")))));

    // Size: the whole page, or over the bar at least as wide as 360 and at most two thirds of the
    // window high, as high as its controls need.
    QQuickItem* page = m_bar->window() ? m_bar->window()->contentItem() : nullptr;
    // Without a window, 800 by 600 is assumed.
    const QSizeF area = page ? page->size() : QSizeF(800, 600);
    // Docked example: window 900 by 600 and bar 300 wide give a view 360 wide and 400 high. Size
    // constraints are applied only when docked.
    double width = fullScreen ? area.width() : std::max(m_bar->width(), kDockedMinWidth);
    double height = fullScreen ? area.height() : area.height() * kDockedMaxHeightShare;
    if (!fullScreen)
        if (auto constraints = parseBoxConstraints(c, "viewSizeConstraints")) {
            width = std::clamp(width, constraints->minWidth, constraints->maxWidth);
            height = std::clamp(height, constraints->minHeight, constraints->maxHeight);
        }
    setSkinProperty(m_view, "viewWidth", width);
    // The vertical controls list only follows its height, so its width is set here to the view's.
    if (m_controls)
        m_controls->setWidth(width);
    setSkinProperty(m_view, "viewHeight", height);
    // A docked view shrinks to its content, up to the height above.
    setSkinProperty(m_view, "fitsContent", !fullScreen);
}

void SearchAnchorControl::openView()
{
    // An open popup, a missing view or no control record makes this a no-op, so repeated clicks
    // open only one popup.
    if (m_popup || !m_view || !control())
        return;
    OverlayLayer* layer = OverlayLayer::of(*this);
    if (!layer)
        return;
    // Restyled first so the size fits the current window and bar.
    showView(*control());
    const bool fullScreen = control()->attrBool("fullScreen", false);
    OverlayLayer::Popup popup;
    popup.content = m_view;
    // Full screen anchors to the whole overlay layer; docked anchors to the bar's rectangle in
    // scene coordinates, 8 from the edges.
    popup.anchor = fullScreen ? layer->mapRectToScene(QRectF(QPointF(0, 0), layer->size()))
                              : m_bar->mapRectToScene(QRectF(0, 0, m_bar->width(), m_bar->height()));
    popup.placement.overlap = true;
    popup.margin = fullScreen ? 0 : 8;
    popup.closed = [this](OverlayLayer::CloseReason, QQuickItem* content) {
        // However the popup closes, the handle is cleared and the view goes back into the hidden
        // stash, so openView can reuse it.
        m_popup = 0;
        // The view is kept for the next time, out of sight.
        if (content && m_stash)
            content->setParentItem(m_stash);
    };
    m_popup = layer->open(std::move(popup));
    // The view's layouts counted nothing while it was out of sight: they lay out again now.
    for (FlexLayoutItem* layout : {m_viewTrailing.data(), m_controls.data()})
        if (layout)
            layout->polish();
    // The editor takes focus so typing starts at once.
    m_editor->forceActiveFocus(Qt::PopupFocusReason);
}

void SearchAnchorControl::closeView(const std::optional<QString>& text)
{
    if (!m_popup)
        return;
    // A given text becomes the query as a user edit, so the program is told before the view
    // closes.
    if (text)
        setQuery(*text, true);
    if (OverlayLayer* layer = OverlayLayer::of(*this))
        layer->close(m_popup, OverlayLayer::CloseReason::chosen);
    // Cleared here as well as in the close callback, so a later openView is not blocked.
    m_popup = 0;
}

void SearchAnchorControl::runMethod(const std::string& command)
{
    // {"n": name, "p": parameters}; anything else is logged as a malformed request and skipped.
    if (!control())
        return;
    std::string name;
    std::optional<QString> text;
    // Parse errors are reported against the "method" attribute and the command is dropped. A
    // missing "n" leaves the name empty, which matches nothing.
    try {
        const json::Element value = json::parse(command);
        const json::Object o = json::requireObject(value, "view command");
        name = json::stringAt(o, "n").value_or("");
        if (auto params = json::member(o, "p"); params && params->is_object())
            if (auto t = json::stringAt(params->get_object(), "text"))
                text = QString::fromStdString(*t);
    } catch (const DecodeError& e) {
        reportMalformedAttribute(*control(), "method", e.what());
        return;
    }
    // The command's name as the protocol spells it ("openView") or as the package does ("open_view").
    std::string key;
    // Dropping underscores and lower-casing maps both "openView" and "open_view" to "openview".
    // Unknown names are ignored.
    for (char ch : name)
        if (ch != '_')
            key += text::toLowerAscii(ch);
    if (key == "openview")
        openView();
    else if (key == "closeview")
        closeView(text);
}

void SearchAnchorControl::setQuery(const QString& text, bool byUser)
{
    m_text = text;
    // The editor is only written when it differs. m_settingText makes editorTextChanged ignore the
    // resulting signal, and the caret goes to the end.
    if (m_editor && m_editor->property("text").toString() != text) {
        m_settingText = true;
        setSkinProperty(m_editor, "text", text);
        setSkinProperty(m_editor, "cursorPosition", int(text.size()));
        m_settingText = false;
    }
    if (byUser) {
        const std::string value = text.toStdString();
        // The sent value is recorded so the next apply does not take the program's echo of it as a
        // new value.
        m_lastValue = value;
        backend().updateControlState(id(), {{"value", value}});
        if (control() && control()->attrBool("onChange", false))
            sendEvent("change", value);
    }
    // Bar and hint are only updated once a control record exists.
    if (control()) {
        setSkinProperty(m_bar, "query", m_text);
        if (m_view)
            setSkinProperty(m_view, "hintShown", m_text.isEmpty());
    }
}

void SearchAnchorControl::editorTextChanged()
{
    if (m_settingText || !m_editor || !control())
        return;
    const QString typed = m_editor->property("text").toString();
    // Every edit is capitalized as asked; the result goes back into the editor, caret at the end.
    const QString capitalized =
        capitalizeSearchText(typed, parseTextCapitalization(attributeText(*control(), "capitalization")));
    // An edit that capitalizes to the current query, such as the echo of a write-back, changes
    // nothing.
    if (capitalized == m_text)
        return;
    // For words, typing "hello world" becomes "Hello World". setQuery writes that back into the
    // editor when it differs.
    setQuery(capitalized, true);
}

bool SearchAnchorControl::viewKey(QKeyEvent* event)
{
    // Only Return and Enter are handled. Every other key reaches the editor.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Enter is consumed even when "onSubmit" is off, and the view stays open.
    if (control() && control()->attrBool("onSubmit", false))
        sendEvent("submit", m_text.toStdString());
    return true;
}

} // namespace kelvane::ui
