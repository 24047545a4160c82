/*
 * Builds a Material-style data table from "datacolumn" and "datarow" records, creating items only
 * for rows near the window so a long table stays cheap. apply rereads the records into m_columns
 * and m_rows when they changed, then buildVisibleRows reconciles the heading labels and the
 * near-window cell contents as child controls inside a hidden stash and reparents their items into
 * heading and cell boxes, and layout sizes the columns and rows and places everything.
 * DataTableItem runs layout on a resize and reports moves, and visibleAreaChanged, fed by
 * watchAncestors, schedules another apply once the window reaches rows that are not built. Taps,
 * selection and sorting are only sent to the backend; the table shows their result when the
 * records come back.
 */
#include "ui/controls/lists/data_table_control.h"

#include "core/decode/attribute.h"
#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/gradient.h"
#include "core/decode/text_style.h"
#include "core/style/state_parsers.h"
#include "core/store/store.h"
#include "core/util/log.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/interaction/interaction_tokens.h"
#include "ui/items/decoration_item.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/style/fonts.h"

#include <QBasicTimer>
#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputDevice>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QStyleHints>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace kelvane::ui {
namespace {
// comp.data-table and Material's data table numbers.
constexpr double kHeadingRowHeight = 56;   // header-container-height
constexpr double kDataRowHeight = 52;      // row-item-container-height
constexpr double kHorizontalMargin = 24;
constexpr double kColumnSpacing = 56;
constexpr double kDividerThickness = 1;    // row-item-outline-width
constexpr double kCheckSize = 40;          // the check box's round target
constexpr double kEstimateSlack = 1;       // a measured text's width rounds up
constexpr double kPlaceholderOpacity = 0.6;
constexpr std::size_t kRowsWithoutWindow = 50; // built before the table is in a window

// The role childLook reads to pick a text style for a reconciled control: a heading label,
// ordinary cell content, or the content of a cell marked "placeholder".
enum ContentRole { headingRole = 0, dataRole = 1, placeholderRole = 2 };

// Names the input device kind for a tap_down payload; no device, or a type not listed, gives an
// empty string, which the payload sends as JSON null.
std::string pointerKindName(const QMouseEvent* event)
{
    const QInputDevice* device = event->device();
    if (!device)
        return {};
    switch (device->type()) {
    case QInputDevice::DeviceType::Mouse: return "mouse";
    case QInputDevice::DeviceType::TouchScreen: return "touch";
    case QInputDevice::DeviceType::TouchPad: return "trackpad";
    case QInputDevice::DeviceType::Stylus:
    case QInputDevice::DeviceType::Airbrush: return "stylus";
    default: return {};
    }
}
} // namespace

// The root: lays the table out when polished, clips and scrolls it sideways when it is wider
// than the room it is given.
class DataTableItem final : public QQuickItem {
public:
    // The root accepts no buttons, so presses reach the rows and cells above it; clipping starts
    // off and clampOffset decides it from then on.
    DataTableItem(QQuickItem* parent, DataTableControl& owner) : QQuickItem(parent), m_owner(owner)
    {
        m_content = new QQuickItem(this);
        setAcceptedMouseButtons(Qt::NoButton);
        setFlag(ItemClipsChildrenToShape, false);
    }
    [[nodiscard]] QQuickItem* content() const { return m_content; }
    void setNaturalSize(double width, double height) { setImplicitSize(width, height); }
    [[nodiscard]] double offset() const { return m_offset; }
    void setNaturalWidth(double natural, bool clips)
    {
        m_natural = natural;
        m_clips = clips;
        clampOffset();
    }
    // Keeps the sideways offset within 0 and the natural width minus the item's width, e.g.
    // natural 800 in a 600-wide item allows 0 to 200; clipping turns on when asked for or whenever
    // the content overflows, and a shrunk overflow pulls the offset back.
    void clampOffset()
    {
        const double room = std::max(0.0, m_natural - width());
        m_offset = std::clamp(m_offset, 0.0, room);
        m_content->setX(-m_offset);
        setFlag(ItemClipsChildrenToShape, m_clips || room > 0);
    }

protected:
    // A polish is asked for on a size change and on a heading's or cell's implicit-size change,
    // and each one runs the owner's full layout.
    void updatePolish() override { m_owner.contentResized(); }
    void geometryChange(const QRectF& next, const QRectF& old) override
    {
        QQuickItem::geometryChange(next, old);
        if (next.size() != old.size())
            polish();
        // Called on every geometry change, moves included, so the owner can check whether rows
        // that are not built came into view.
        m_owner.visibleAreaChanged();
    }
    void wheelEvent(QWheelEvent* event) override
    {
        // Sideways input scrolls the table; the rest goes on to the scrolling parent.
        const QPoint delta = event->angleDelta();
        // The horizontal delta is used first; with Shift held, a vertical wheel scrolls sideways
        // instead.
        const double dx = delta.x() != 0 ? delta.x() : (event->modifiers() & Qt::ShiftModifier ? delta.y() : 0);
        const double room = std::max(0.0, m_natural - width());
        if (dx == 0 || room <= 0) {
            event->ignore();
            return;
        }
        const double before = m_offset;
        // A delta of 120 moves the content 48 pixels, a positive delta toward the start; the
        // result is clamped to the scrollable room.
        m_offset = std::clamp(m_offset - dx / 120.0 * 48.0, 0.0, room);
        m_content->setX(-m_offset);
        // At either end the offset does not change and the event stays ignored, so the scrolling
        // parent gets it.
        if (m_offset == before)
            event->ignore();
        else
            event->accept();
    }

private:
    DataTableControl& m_owner;
    QQuickItem* m_content = nullptr;
    double m_offset = 0;
    double m_natural = 0;
    bool m_clips = false;
};

namespace {
// A cell's own pointer events: tap down, tap, double tap, long press and tap cancel, each sent
// only when the cell asks for it. A cell that asks for none lets presses through to its row.
class DataCellInput final : public QQuickItem {
public:
    using Send = std::function<void(const std::string& cellId, const std::string& event,
                                    const std::optional<std::string>& data)>;
    DataCellInput(QQuickItem* parent, Send send) : QQuickItem(parent), m_send(std::move(send))
    {
        setAcceptedMouseButtons(Qt::NoButton);
    }
    // Reads the handler flags from the cell record, and a null cell clears them all. Only an
    // enabled cell with at least one handler takes the left button and shows the pointing hand;
    // otherwise presses fall through to the row skin.
    void setCell(const Control* cell, bool enabled)
    {
        m_cellId = cell ? cell->id : std::string();
        m_tap = cell && cell->attrBool("onTap", false);
        m_doubleTap = cell && cell->attrBool("onDoubleTap", false);
        m_longPress = cell && cell->attrBool("onLongPress", false);
        m_tapCancel = cell && cell->attrBool("onTapCancel", false);
        m_tapDown = cell && cell->attrBool("onTapDown", false);
        const bool any = m_tap || m_doubleTap || m_longPress || m_tapCancel || m_tapDown;
        setAcceptedMouseButtons(enabled && any ? Qt::LeftButton : Qt::NoButton);
        if (enabled && any)
            setCursor(QCursor(Qt::PointingHandCursor));
        else
            unsetCursor();
    }

protected:
    // tap_down sends the pointer kind with the local (lx, ly) and scene (gx, gy) positions as a
    // JSON string; a long-press handler starts the timer with the platform's press-and-hold
    // interval.
    void mousePressEvent(QMouseEvent* event) override
    {
        m_pressed = true;
        m_longPressed = false;
        if (m_tapDown) {
            const QPointF local = event->position();
            const QPointF global = event->scenePosition();
            const std::string kind = pointerKindName(event);
            nlohmann::json data = {{"kind", kind.empty() ? nlohmann::json(nullptr) : nlohmann::json(kind)},
                                   {"lx", local.x()},
                                   {"ly", local.y()},
                                   {"gx", global.x()},
                                   {"gy", global.y()}};
            m_send(m_cellId, "tap_down", data.dump());
        }
        if (m_longPress)
            m_timer.start(QGuiApplication::styleHints()->mousePressAndHoldInterval(), this);
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Leaving the cell's shape while pressed cancels the press for good; moving back in does
        // not restore it, so the release sends no tap.
        if (m_pressed && !contains(event->position()))
            cancel();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_timer.stop();
        // A tap needs a press still held, no long press already sent, no double tap to swallow,
        // and a release inside the cell.
        const bool tap = m_pressed && !m_longPressed && !m_swallowRelease && contains(event->position());
        m_pressed = false;
        m_swallowRelease = false;
        if (tap && m_tap)
            m_send(m_cellId, "tap", std::nullopt);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // Without a double-tap handler the second click counts as an ordinary press, so two quick
        // clicks can send two taps.
        if (!m_doubleTap) {
            mousePressEvent(event);
            return;
        }
        // The second press of a double tap is not a tap of its own.
        m_timer.stop();
        m_pressed = true;
        // The flag makes the release of this second press send no tap; the release clears it
        // again.
        m_swallowRelease = true;
        m_send(m_cellId, "double_tap", std::nullopt);
        event->accept();
    }
    // Losing the grab, for instance to a parent that takes the drag, cancels like leaving the
    // cell.
    void mouseUngrabEvent() override
    {
        if (m_pressed)
            cancel();
    }
    void timerEvent(QTimerEvent* event) override
    {
        // Other timers on this item are not ours to handle; a press already released or cancelled
        // stopped the timer first.
        if (event->timerId() != m_timer.timerId())
            return;
        m_timer.stop();
        if (!m_pressed)
            return;
        // Marking the press makes its release send no tap and a later cancel no tap_cancel.
        m_longPressed = true;
        m_send(m_cellId, "long_press", std::nullopt);
    }

private:
    void cancel()
    {
        m_timer.stop();
        m_pressed = false;
        // tap_cancel is sent only when no long press fired during this press.
        if (m_tapCancel && !m_longPressed)
            m_send(m_cellId, "tap_cancel", std::nullopt);
    }

    Send m_send;
    std::string m_cellId;
    QBasicTimer m_timer;
    bool m_tap = false, m_doubleTap = false, m_longPress = false, m_tapCancel = false, m_tapDown = false;
    bool m_pressed = false, m_longPressed = false, m_swallowRelease = false;
};

// Creates a box layout inside the holder and keeps it at the holder's size through its width and
// height signals; the box is the connections' context object, so they end when it is deleted.
BoxLayoutItem* fillingBox(QQuickItem* holder)
{
    auto* box = new BoxLayoutItem(holder);
    QObject::connect(holder, &QQuickItem::widthChanged, box, [box, holder] { box->setWidth(holder->width()); });
    QObject::connect(holder, &QQuickItem::heightChanged, box, [box, holder] { box->setHeight(holder->height()); });
    box->setSize(holder->size());
    return box;
}

std::string lower(std::string s)
{
    // Goes through unsigned char so a negative char value is never passed to std::tolower; only
    // single-byte letters change.
    for (char& ch : s)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}
} // namespace

// Watches a built row: its record or one of its cells' records changed.
class DataTableControl::RowObserver final : public StoreObserver {
public:
    RowObserver(Store& store, std::string id, DataTableControl& owner) : StoreObserver(store, std::move(id)), m_owner(owner)
    {
    }

protected:
    void reevaluate(const ObserverCause&) override
    {
        // Marks the model dirty so the next apply rereads it even when the table's record and its
        // children's pointers are unchanged, then asks for that apply.
        m_owner.m_dirty = true;
        m_owner.context().scheduleApply(&m_owner);
    }

private:
    DataTableControl& m_owner;
};

DataTableControl::DataTableControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
}

// Deletes the SignalRelay objects under each built row skin, each heading and the select-all check
// while the control still exists, since their lambdas capture this.
DataTableControl::~DataTableControl()
{
    for (auto& [id, row] : m_built)
        if (row.skin)
            qDeleteAll(row.skin->findChildren<SignalRelay*>(Qt::FindChildrenRecursively));
    for (const auto& heading : m_headings)
        if (heading)
            qDeleteAll(heading->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
    if (m_headingCheck)
        qDeleteAll(m_headingCheck->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
    // Every watch goes with the root; the rows' observers with the map.
    m_built.clear();
}

QQuickItem* DataTableControl::createItems(QQuickItem* parentItem)
{
    // The stash is a hidden child of the root: reconciled controls are created there and moved out
    // into heading and cell boxes, and those not placed stay hidden with it. The heading fill is a
    // themed Surface behind the heading row.
    m_root = new DataTableItem(parentItem, *this);
    m_stash = new QQuickItem(m_root);
    m_stash->setVisible(false);
    m_headingFill = context().createStyleItem(QStringLiteral("Surface"), m_root->content());
    // A new window changes which rows are near it, so the built range is checked again.
    QObject::connect(m_root, &QQuickItem::windowChanged, m_root, [this] { visibleAreaChanged(); });
    return m_root;
}

std::optional<ChildLook> DataTableControl::childLook(const ControlElement& child) const
{
    // Only controls reconciled by buildVisibleRows have a role; any other child, and a table with
    // no record, get no look.
    auto role = m_contentRole.find(child.id());
    if (role == m_contentRole.end() || !control())
        return std::nullopt;
    const Control& c = *control();
    const Theme& t = theme();
    ChildLook look;
    if (role->second == headingRole) {
        // header-headline: title-small in on-surface-variant.
        TextStyle s = t.textStyle(TextStyleRole::titleSmall).value_or(TextStyle{});
        s.color = themeRole(*this, ColorRole::onSurfaceVariant);
        // "headingTextStyle" is merged over the theme's title-small, so it can also replace the
        // on-surface-variant color.
        if (auto own = parseTextStyle(&t, c, "headingTextStyle"))
            s = s.mergedWith(*own);
        look.text = s;
        look.iconColor = s.color;
        look.iconSize = 18;
        return look;
    }
    // row-item-label-text: body-medium in on-surface; a placeholder's at 60 %.
    TextStyle s = t.textStyle(TextStyleRole::bodyMedium).value_or(TextStyle{});
    s.color = themeRole(*this, ColorRole::onSurface);
    if (auto own = parseTextStyle(&t, c, "dataTextStyle"))
        s = s.mergedWith(*own);
    // Disabled wins over placeholder: disabled content takes on-surface at the disabled opacity
    // even when "dataTextStyle" sets a color, while a placeholder keeps its own color at 60 %
    // opacity.
    if (isDisabled())
        s.color = themeRole(*this, ColorRole::onSurface).withOpacity(m3::kDisabledContentOpacity);
    else if (role->second == placeholderRole && s.color)
        s.color = s.color->withOpacity(kPlaceholderOpacity);
    look.text = s;
    look.iconColor = s.color;
    look.iconSize = 18;
    return look;
}

void DataTableControl::apply(const ControlViewModel& viewModel)
{
    // A scroll asks for the rows near the window only: the records are what they were.
    if (m_dirty || !sameControl(viewModel.control, m_lastRecord) || !sameControls(viewModel.children, m_lastChildren))
        readModel(viewModel);
    // Cleared after the check, so later scroll applies skip readModel until an observer or a new
    // record marks the model again.
    m_dirty = false;
    m_lastRecord = viewModel.control;
    m_lastChildren = viewModel.children;
    buildVisibleRows();
    layout();
    watchAncestors();
}

// Rebuilds the columns, the rows and the row-id index from scratch; hidden children are skipped,
// and children that are neither "datacolumn" nor "datarow" are ignored.
void DataTableControl::readModel(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const AppState& state = context().store().state();
    m_columns.clear();
    m_rows.clear();
    m_rowIndex.clear();
    std::vector<ControlPtr> rowRecords;
    for (const ControlPtr& child : viewModel.children) {
        if (!child->isVisible())
            continue;
        if (child->type == "datacolumn") {
            Column column{child, nullptr, child->attrBool("numeric", false), child->attrBool("onSort", false)};
            // A column's label is its first visible child named "label"; later ones are ignored,
            // and a column without one still counts, with a logged error.
            for (const auto& id : child->childIds)
                if (const ControlPtr* label = state.find(id); label && (*label)->isVisible() && (*label)->name == "label") {
                    column.label = *label;
                    break;
                }
            if (!column.label)
                logOnce(child->id, "Control " + child->id + " (datacolumn): it has no visible \"label\" child");
            m_columns.push_back(std::move(column));
        } else if (child->type == "datarow") {
            rowRecords.push_back(child);
        }
    }
    // The rows, each with its cells and their contents; a row whose cell count does not match the
    // columns shows an error in its place (and only there).
    m_rows.reserve(rowRecords.size());
    for (const ControlPtr& record : rowRecords) {
        Row row{record, {}, {}, {}};
        row.cells.reserve(record->childIds.size());
        for (const auto& id : record->childIds) {
            const ControlPtr* cell = state.find(id);
            // Missing, hidden and non-"datacell" children are dropped here and do not count toward
            // the cell count checked against the columns.
            if (!cell || !(*cell)->isVisible() || (*cell)->type != "datacell")
                continue;
            row.cells.push_back(*cell);
            ControlPtr content;
            // A cell shows only its first visible child; with none, its content stays null and the
            // cell shows nothing.
            for (const auto& contentId : (*cell)->childIds)
                if (const ControlPtr* first = state.find(contentId); first && (*first)->isVisible()) {
                    content = *first;
                    break;
                }
            row.contents.push_back(content);
        }
        if (row.cells.size() != m_columns.size()) {
            // E.g. 2 cells against 3 columns gives: DataRow "r" has 2 cells, but the table has 3
            // columns.
            row.error = "DataRow \"" + record->id + "\" has " + std::to_string(row.cells.size()) + " cell" +
                        (row.cells.size() == 1 ? "" : "s") + ", but the table has " + std::to_string(m_columns.size()) +
                        " column" + (m_columns.size() == 1 ? "" : "s");
            // The key holds the message too, so the same row logs again only when its error text
            // changes.
            logOnce(record->id + "\n" + row.error, "Control " + record->id + " (datarow): " + row.error);
        }
        m_rowIndex.emplace(record->id, m_rows.size());
        m_rows.push_back(std::move(row));
    }
    // The font a plain text cell is measured with follows the theme and "dataTextStyle".
    if (const std::string style = c.attrString("dataTextStyle", ""); style != m_measuredStyle || &theme() != m_measuredTheme) {
        m_dataMetrics.reset();
        m_widthCache.clear();
        m_textWidths.clear();
        m_measuredStyle = style;
        m_measuredTheme = &theme();
    }
    m_sortColumn = c.attrInt("sortColumnIndex");
    // An index outside 0 to the column count minus one is reported and treated as no sorted
    // column, e.g. 3 with 3 columns.
    if (m_sortColumn && (*m_sortColumn < 0 || *m_sortColumn >= static_cast<long long>(m_columns.size()))) {
        reportMalformedAttribute(c, "sortColumnIndex",
                                 "sort column " + std::to_string(*m_sortColumn) + " is out of range for " +
                                     std::to_string(m_columns.size()) + " columns");
        m_sortColumn.reset();
    }
    m_sortAscending = c.attrBool("sortAscending", false);
    // Unlike the stack, a data table clips only when "clipBehavior" is set to something other than
    // "none".
    m_clips = lower(c.attrString("clipBehavior", "none")) != "none";
    m_showCheckboxes = c.attrBool("showCheckboxColumn", false);
    // Heights of rows not built yet are the least height; built rows measure again in layout.
    const double minHeight = c.attrDouble("dataRowMinHeight", kDataRowHeight);
    std::vector<double> heights(m_rows.size(), minHeight);
    m_rowHeights = std::move(heights);
}

// Returns the half-open range [first, last) of rows overlapping the window grown by margin window
// heights above and below; with no usable window it gives the first kRowsWithoutWindow rows. Row
// positions come from m_rowHeights, so rows never measured count at the least height.
std::pair<std::size_t, std::size_t> DataTableControl::rowsNearWindow(double margin) const
{
    const std::size_t n = m_rows.size();
    QQuickWindow* window = m_root->window();
    if (!window || window->width() <= 0 || window->height() <= 0)
        return {0, std::min(n, kRowsWithoutWindow)};
    // The window in the table's own coordinates, grown by its height on either side.
    const QRectF inTable = m_root->mapRectFromScene(QRectF(0, 0, window->width(), window->height()));
    const double top = inTable.top() - margin * inTable.height();
    const double bottom = inTable.bottom() + margin * inTable.height();
    const double heading = control() ? control()->attrDouble("headingRowHeight", kHeadingRowHeight) : kHeadingRowHeight;
    std::size_t first = n;
    std::size_t last = 0;
    // Rows start below the heading row, and the loop ends at the first row that starts below the
    // grown bottom: with heading 56, 52-pixel rows and bottom 200, rows 0 to 2 start at 56, 108
    // and 160, and row 3 at 212 ends it.
    double y = heading;
    for (std::size_t i = 0; i < n; ++i) {
        const double h = m_rowHeights[i];
        if (y + h >= top && y <= bottom) {
            first = std::min(first, i);
            last = i + 1;
        }
        if (y > bottom)
            break;
        y += h;
    }
    // When no row overlaps, the range is the empty (0, 0).
    return first < last ? std::pair{first, last} : std::pair<std::size_t, std::size_t>{0, 0};
}

// Returns the row's items, creating on first use the skin, its clicked and pressAndHold relays and
// its store observer. A failed skin leaves an empty entry in m_built that callers must check.
DataTableControl::RowItems& DataTableControl::rowItems(std::size_t index)
{
    const Row& row = m_rows[index];
    RowItems& items = m_built[row.record->id];
    if (items.skin)
        return items;
    const std::string rowId = row.record->id;
    items.skin = context().createStyleItem(QStringLiteral("DataTableRow"), m_root->content());
    if (!items.skin)
        return items;
    SignalRelay::connect(items.skin, "clicked()", [this, rowId] { rowTapped(rowId); });
    SignalRelay::connect(items.skin, "pressAndHold()", [this, rowId] {
        // The row is looked up by id on each press, so a row that moved in the model or left it is
        // handled by its current state.
        auto it = m_rowIndex.find(rowId);
        if (it == m_rowIndex.end() || isDisabled())
            return;
        const Control& r = *m_rows[it->second].record;
        if (r.attrBool("onLongPress", false) && !r.isDisabled())
            backend().triggerControlEvent(rowId, "long_press", std::nullopt);
    });
    items.observer = std::make_unique<RowObserver>(context().store(), rowId, *this);
    return items;
}

// Must follow readModel, since it indexes m_rows and m_columns as read there; each early return on
// a failed skin leaves the rest of the build undone.
void DataTableControl::buildVisibleRows()
{
    const Control& c = *control();
    const bool disabled = isDisabled();
    // Builds one window height above and below the window; visibleAreaChanged compares the bare
    // window against this saved range.
    const auto range = rowsNearWindow(1);
    m_builtRange = range;

    // Pass 1: the controls — the headings' labels, then the contents of the rows near the window —
    // reconciled together in the stash.
    std::vector<ControlPtr> records;
    std::unordered_map<std::string, int> roles;
    for (const Column& column : m_columns)
        if (column.label) {
            records.push_back(column.label);
            roles[column.label->id] = headingRole;
        }
    for (std::size_t i = range.first; i < range.second; ++i) {
        const Row& row = m_rows[i];
        // Error rows contribute no contents, so the controls in their cells are never built.
        if (!row.error.empty())
            continue;
        for (std::size_t k = 0; k < row.cells.size(); ++k)
            if (row.contents[k]) {
                records.push_back(row.contents[k]);
                roles[row.contents[k]->id] = row.cells[k]->attrBool("placeholder", false) ? placeholderRole : dataRole;
            }
    }
    m_contentRole = std::move(roles);
    // Headings and cells are reconciled together in one call; the returned elements are indexed by
    // id below to find each label's and content's item.
    const auto& elements = reconcileChildren(records, m_stash);
    std::unordered_map<std::string_view, QQuickItem*> itemOf;
    itemOf.reserve(elements.size());
    for (const auto& e : elements)
        itemOf.emplace(e->id(), e->item());

    // Pass 2: the headings, one skin per column, reused by position.
    while (m_headings.size() > m_columns.size()) {
        // Heading skins are matched to columns by position, so a removed column deletes the last
        // skin and its box entry.
        delete m_headings.back().data();
        m_headings.pop_back();
        m_headingBoxes.pop_back();
    }
    while (m_headings.size() < m_columns.size()) {
        QQuickItem* skin = context().createStyleItem(QStringLiteral("DataTableHeading"), m_root->content());
        // A failed heading skin ends the build here, before the rows, the check boxes and the
        // decoration are updated.
        if (!skin)
            return;
        const std::size_t index = m_headings.size();
        // The relay captures the position, which keeps meaning the same column because skins are
        // only added and removed at the end.
        SignalRelay::connect(skin, "clicked()", [this, index] { headingTapped(index); });
        m_headings.emplace_back(skin);
        relayoutOnResize(skin);
        m_headingBoxes.push_back(fillingBox(skin->property("labelHolder").value<QQuickItem*>()));
    }
    const Theme& t = theme();
    const Color onSurface = themeRole(*this, ColorRole::onSurface);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const Column& column = m_columns[i];
        QQuickItem* skin = m_headings[i];
        QQuickItem* label = column.label ? itemOf[column.label->id] : nullptr;
        // The label item moves out of the stash into the heading's box; a column without a label
        // empties the box.
        if (label)
            label->setParentItem(m_headingBoxes[i]);
        m_headingBoxes[i]->setChild(label);
        // A column is disabled with the table or on its own record; either one turns off sorting,
        // the cursor and the skin.
        const bool columnDisabled = disabled || column.record->isDisabled();
        setSkinProperty(skin, "sortable", column.sortable && !columnDisabled);
        setSkinProperty(skin, "sorted", m_sortColumn && *m_sortColumn == static_cast<long long>(i));
        setSkinProperty(skin, "ascending", m_sortAscending);
        setSkinProperty(skin, "numeric", column.numeric);
        setSkinProperty(skin, "tooltip", QString::fromStdString(column.record->attrString("tooltip", "")));
        const std::string align = lower(column.record->attrString("headingRowAlignment", ""));
        setSkinProperty(skin, "labelAlignment",
                        QString::fromStdString(align == "center" ? "center" : align == "end" ? "end" : "start"));
        setSkinProperty(skin, "arrowColor", toQColor(themeRole(*this, ColorRole::onSurfaceVariant)));
        skin->setEnabled(!columnDisabled);
        if (column.sortable && !columnDisabled)
            skin->setCursor(QCursor(Qt::PointingHandCursor));
        else
            skin->unsetCursor();
    }

    // The select-all check box, shown with the check-box column.
    if (m_showCheckboxes && !m_headingCheck) {
        m_headingCheck = context().createStyleItem(QStringLiteral("DataTableCheck"), m_root->content());
        if (m_headingCheck)
            SignalRelay::connect(m_headingCheck, "clicked()", [this] { selectAllTapped(); });
    }
    if (m_headingCheck) {
        m_headingCheck->setVisible(m_showCheckboxes);
        std::size_t selected = 0;
        for (const Row& row : m_rows)
            selected += row.record->attrBool("selected", false) ? 1 : 0;
        // Checked when every row is selected and partly checked when some are, e.g. 2 of 5 gives
        // PartiallyChecked; a table with no rows gives Unchecked and the box is disabled.
        const int state = selected == 0 ? Qt::Unchecked : selected == m_rows.size() ? Qt::Checked : Qt::PartiallyChecked;
        setSkinProperty(m_headingCheck, "checkState", state);
        m_headingCheck->setEnabled(!disabled && !m_rows.empty());
        setSkinProperty(m_headingCheck, "boxColor", toQColor(themeRole(*this, ColorRole::primary)));
        setSkinProperty(m_headingCheck, "markColor", toQColor(themeRole(*this, ColorRole::onPrimary)));
        setSkinProperty(m_headingCheck, "outlineColor", toQColor(themeRole(*this, ColorRole::onSurfaceVariant)));
    }

    // Pass 3: the rows near the window; rows that went far from it give their items back.
    for (auto it = m_built.begin(); it != m_built.end();) {
        auto index = m_rowIndex.find(it->first);
        // Rows gone from the model or outside the range lose their skin, with its relays deleted
        // first; erasing the entry also drops the row's observer.
        if (index == m_rowIndex.end() || index->second < range.first || index->second >= range.second) {
            if (it->second.skin)
                qDeleteAll(it->second.skin->findChildren<SignalRelay*>(Qt::FindChildrenRecursively));
            delete it->second.skin.data();
            it = m_built.erase(it);
        } else {
            ++it;
        }
    }
    const auto dataRowColor = parseStateColor(&t, c, "dataRowColor");
    const Color divider = themeRole(*this, ColorRole::outlineVariant);
    const auto horizontalLines = parseBorderSide(&t, c, "horizontalLines");
    const auto verticalLines = parseBorderSide(&t, c, "verticalLines");
    // "horizontalLines" sets the divider's color and width; "verticalLines" alone makes it
    // transparent; with neither, the divider is outline-variant at "dividerThickness".
    const Color dividerColor = horizontalLines ? horizontalLines->color : verticalLines ? Color::fromArgb(0) : divider;
    const double thickness = horizontalLines ? horizontalLines->width : c.attrDouble("dividerThickness", kDividerThickness);
    for (std::size_t i = range.first; i < range.second; ++i) {
        const Row& row = m_rows[i];
        RowItems& items = rowItems(i);
        if (!items.skin)
            return;
        const bool rowDisabled = disabled || row.record->isDisabled();
        const bool selected = row.record->attrBool("selected", false);
        const bool selectable = row.record->attrBool("onSelectChanged", false) && !rowDisabled;
        const bool longPress = row.record->attrBool("onLongPress", false) && !rowDisabled;
        // A row takes presses only when it can be selected or long-pressed; otherwise clicks fall
        // through the skin.
        items.skin->setAcceptedMouseButtons(selectable || longPress ? Qt::LeftButton : Qt::NoButton);
        setSkinProperty(items.skin, "interactive", selectable);
        setSkinProperty(items.skin, "selectedRow", selected);
        ControlStates states;
        if (selected)
            states = states.with(ControlState::selected);
        if (rowDisabled)
            states = states.with(ControlState::disabled);
        // The fill is the row's own "color", then the table's "dataRowColor", then the selected
        // container color for a selected row, else transparent; each is resolved for the row's
        // selected and disabled states.
        std::optional<Color> fill;
        if (auto own = parseStateColor(&t, *row.record, "color"))
            fill = own->resolve(states);
        if (!fill && dataRowColor)
            fill = dataRowColor->resolve(states);
        if (!fill && selected)
            fill = themeRole(*this, ColorRole::surfaceContainerHighest); // row-item-selected-container-color
        setSkinProperty(items.skin, "fillColor", toQColor(fill.value_or(Color::fromArgb(0))));
        setSkinProperty(items.skin, "hoverColor", toQColor(onSurface.withOpacity(m3::kHoverStateLayerOpacity)));
        const bool lastRow = i + 1 == m_rows.size();
        // The last row's divider is hidden unless "showBottomBorder" is set.
        setSkinProperty(items.skin, "dividerColor",
                        toQColor(lastRow && !c.attrBool("showBottomBorder", false) ? Color::fromArgb(0) : dividerColor));
        setSkinProperty(items.skin, "dividerThickness", thickness);

        // The row's check box.
        if (m_showCheckboxes && !items.check) {
            // The check box is a child of the row skin and is not deleted when the column is
            // turned off, only hidden.
            items.check = context().createStyleItem(QStringLiteral("DataTableCheck"), items.skin);
            const std::string rowId = row.record->id;
            if (items.check)
                SignalRelay::connect(items.check, "clicked()", [this, rowId] { rowTapped(rowId); });
        }
        if (items.check) {
            items.check->setVisible(m_showCheckboxes);
            setSkinProperty(items.check, "checkState", selected ? Qt::Checked : Qt::Unchecked);
            items.check->setEnabled(selectable);
            setSkinProperty(items.check, "boxColor", toQColor(themeRole(*this, ColorRole::primary)));
            setSkinProperty(items.check, "markColor", toQColor(themeRole(*this, ColorRole::onPrimary)));
            setSkinProperty(items.check, "outlineColor", toQColor(themeRole(*this, ColorRole::onSurfaceVariant)));
        }

        // A row whose cells do not match the columns shows an error box across the table.
        if (!row.error.empty()) {
            // An error row drops its cell inputs, with the skins inside them, and shows only the
            // message box.
            for (CellItems& cell : items.cells)
                delete cell.input.data();
            items.cells.clear();
            if (!items.errorBox)
                items.errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), items.skin);
            if (items.errorBox)
                setSkinProperty(items.errorBox, "message", QString::fromStdString(row.error));
            continue;
        }
        if (items.errorBox) {
            delete items.errorBox;
            items.errorBox = nullptr;
        }
        // The cells, one input and skin each, reused by position.
        while (items.cells.size() > row.cells.size()) {
            delete items.cells.back().input.data();
            items.cells.pop_back();
        }
        while (items.cells.size() < row.cells.size()) {
            CellItems cell;
            // Each cell input sends its events to the backend under the cell's own id; a failed
            // cell skin ends the build here.
            cell.input = new DataCellInput(items.skin, [this](const std::string& id, const std::string& name,
                                                              const std::optional<std::string>& data) {
                backend().triggerControlEvent(id, name, data);
            });
            cell.skin = context().createStyleItem(QStringLiteral("DataTableCell"), cell.input);
            if (!cell.skin)
                return;
            cell.box = fillingBox(cell.skin->property("contentHolder").value<QQuickItem*>());
            relayoutOnResize(cell.skin);
            items.cells.push_back(cell);
        }
        for (std::size_t k = 0; k < row.cells.size(); ++k) {
            CellItems& cell = items.cells[k];
            const Control& record = *row.cells[k];
            cell.cellId = record.id;
            // The handlers follow the row's disabled state, not a disabled flag on the cell
            // itself.
            static_cast<DataCellInput*>(cell.input.data())->setCell(&record, !rowDisabled);
            QQuickItem* content = row.contents[k] ? itemOf[row.contents[k]->id] : nullptr;
            if (content)
                content->setParentItem(cell.box);
            cell.box->setChild(content);
            // The numeric flag comes from the column at the same position.
            setSkinProperty(cell.skin, "numeric", k < m_columns.size() && m_columns[k].numeric);
            setSkinProperty(cell.skin, "showEditIcon", record.attrBool("showEditIcon", false));
            setSkinProperty(cell.skin, "editIconColor", toQColor(themeRole(*this, ColorRole::onSurfaceVariant)));
        }
    }

    // The table's box: the theme's data-table decoration with "bgColor", "border", "borderRadius"
    // and "gradient" applied, when any of them is set.
    BoxDecoration decoration;
    decoration.color = parseColor(&t, c, "bgColor");
    decoration.border = parseBorder(&t, c);
    decoration.borderRadius = parseBorderRadius(c, "borderRadius");
    decoration.gradient = parseGradient(&t, c, "gradient");
    // Made only for a table that has a box: a painted item as tall as a long table costs its
    // texture even while hidden.
    const bool decorated = decoration.color || decoration.border || decoration.borderRadius || decoration.gradient;
    if (decorated && !m_decoration) {
        m_decoration = new DecorationItem(m_root->content());
        m_decoration->setZ(-1);
    }
    if (m_decoration) {
        static_cast<DecorationItem*>(m_decoration)->setDecoration(decoration);
        m_decoration->setVisible(decorated);
    }
    // "headingRowColor" is resolved with no states; unset, it leaves the heading fill transparent.
    if (m_headingFill) {
        const auto headingColor = parseStateColor(&t, c, "headingRowColor");
        const auto color = headingColor ? headingColor->resolve({}) : std::nullopt;
        setSkinProperty(m_headingFill, "color", toQColor(color.value_or(Color::fromArgb(0))));
    }
    // Vertical lines between the columns, when asked for.
    const std::size_t lines = verticalLines && m_columns.size() > 1 ? m_columns.size() - 1 : 0;
    while (m_verticalLines.size() > lines) {
        delete m_verticalLines.back();
        m_verticalLines.pop_back();
    }
    while (m_verticalLines.size() < lines)
        if (QQuickItem* line = context().createStyleItem(QStringLiteral("Surface"), m_root->content()))
            m_verticalLines.push_back(line);
        else
            break;
    // verticalLines is always set here, because lines is zero without it.
    for (QQuickItem* line : m_verticalLines) {
        setSkinProperty(line, "color", toQColor(verticalLines->color));
        line->setWidth(verticalLines->width);
        line->setZ(1);
    }
}

// The width of a cell's content for sizing its column, cached per record pointer and, for texts,
// per value. Only a plain text, with no children, "size", "style", "theme_style" or "weight", is
// measured, using a font built once from body-medium merged with "dataTextStyle"; anything else
// counts 0 here, and layout uses its built item's implicit width when it has one.
double DataTableControl::estimatedWidth(const ControlPtr& content)
{
    if (!content)
        return 0;
    auto cached = m_widthCache.find(content.get());
    if (cached != m_widthCache.end())
        return cached->second;
    // A row sent again (a re-sort) brings new records with the same texts: measured once.
    const std::string* value = content->type == "text" ? content->attr("value") : nullptr;
    if (value)
        if (auto byText = m_textWidths.find(*value); byText != m_textWidths.end()) {
            // A new record with a known text gets the cached width under its own pointer as well.
            m_widthCache.emplace(content.get(), byText->second);
            return byText->second;
        }
    double width = 0;
    // A plain text is measured by its font without being built; other controls only once built.
    if (content->type == "text" && content->childIds.empty() && !content->attr("size") && !content->attr("style") &&
        !content->attr("theme_style") && !content->attr("weight")) {
        if (!m_dataMetrics) {
            const Theme& t = theme();
            TextStyle s = t.textStyle(TextStyleRole::bodyMedium).value_or(TextStyle{});
            if (control())
                if (auto own = parseTextStyle(&t, *control(), "dataTextStyle"))
                    s = s.mergedWith(*own);
            QFont font;
            font.setFamilies(
                {QString::fromStdString(s.fontFamily.value_or(t.fontFamily.value_or(defaultFontFamily().toStdString())))});
            // The font size is at least 1 pixel, 14 when the style gives none; the weight defaults
            // to 400 and the spacing to 0.
            font.setPixelSize(std::max(1, int(s.fontSize.value_or(14))));
            font.setWeight(QFont::Weight(s.fontWeight.value_or(400)));
            font.setLetterSpacing(QFont::AbsoluteSpacing, s.letterSpacing.value_or(0));
            m_dataMetrics = std::make_unique<QFontMetricsF>(font);
        }
        // The advance is rounded up, then 1 added: a text 40.3 pixels wide gives 41 plus 1, which
        // is 42.
        width = std::ceil(m_dataMetrics->horizontalAdvance(QString::fromStdString(value ? *value : std::string()))) +
                kEstimateSlack;
        if (value)
            m_textWidths.emplace(*value, width);
    }
    m_widthCache.emplace(content.get(), width);
    return width;
}

// Sizes the columns from every row, built or not, using estimates for contents that are not built,
// sets the heights of built rows, and places everything inside the root's content item.
void DataTableControl::layout()
{
    if (!control())
        return;
    const Control& c = *control();
    const double margin = c.attrDouble("horizontalMargin", kHorizontalMargin);
    const double spacing = c.attrDouble("columnSpacing", kColumnSpacing);
    const double checkMargin = c.attrDouble("checkboxHorizontalMargin", margin / 2);
    const double headingHeight = c.attrDouble("headingRowHeight", kHeadingRowHeight);
    const double minRow = c.attrDouble("dataRowMinHeight", kDataRowHeight);
    // The most height is never below the least one, so a "dataRowMaxHeight" under the minimum has
    // no effect.
    const double maxRow = std::max(minRow, c.attrDouble("dataRowMaxHeight", minRow));

    // Built controls by id: their natural sizes count.
    std::unordered_map<std::string_view, QQuickItem*> built;
    for (const auto& e : children())
        built.emplace(e->id(), e->item());
    // Forget the widths of records that are gone (the cache keys on the record).
    const std::size_t cells = m_rows.size() * std::max<std::size_t>(1, m_columns.size());
    // Each cache is cleared wholesale once it holds more than four times the cell count plus 64
    // entries, e.g. 100 rows of 3 columns allow 1264.
    if (m_widthCache.size() > 4 * cells + 64)
        m_widthCache.clear();
    if (m_textWidths.size() > 4 * cells + 64)
        m_textWidths.clear();

    // Pass 1: each column as wide as its widest heading or cell.
    m_columnWidths.assign(m_columns.size(), 0);
    for (std::size_t k = 0; k < m_columns.size(); ++k)
        if (k < m_headings.size() && m_headings[k])
            m_columnWidths[k] = m_headings[k]->implicitWidth();
    for (const Row& row : m_rows) {
        if (!row.error.empty())
            continue;
        for (std::size_t k = 0; k < row.contents.size() && k < m_columnWidths.size(); ++k) {
            double w = estimatedWidth(row.contents[k]);
            if (row.contents[k])
                if (auto it = built.find(row.contents[k]->id); it != built.end())
                    w = std::max(w, it->second->implicitWidth());
            // An edit icon widens the cell's content by 26 pixels.
            if (row.cells[k]->attrBool("showEditIcon", false))
                w += 18 + 8;
            m_columnWidths[k] = std::max(m_columnWidths[k], w);
        }
    }
    std::vector<double> columnX(m_columns.size());
    // Columns start after the check-box area (its margin, the 40-pixel target and half a margin)
    // or after one margin, and each column is followed by the spacing, the last by the margin.
    // With defaults, no check boxes and columns of 100 and 80, they start at 24 and 180 and the
    // natural width is 284.
    double x = m_showCheckboxes ? checkMargin + kCheckSize + margin / 2 : margin;
    for (std::size_t k = 0; k < m_columns.size(); ++k) {
        columnX[k] = x;
        x += m_columnWidths[k] + (k + 1 < m_columns.size() ? spacing : margin);
    }
    // A table with no columns is still two margins wide.
    const double natural = m_columns.empty() ? 2 * margin : x;

    // Pass 2: built rows as high as their tallest cell, within the least and most heights.
    for (auto& [id, items] : m_built) {
        auto index = m_rowIndex.find(id);
        if (index == m_rowIndex.end())
            continue;
        double h = minRow;
        if (items.errorBox)
            h = std::max(h, items.errorBox->implicitHeight() + 8);
        for (const CellItems& cell : items.cells)
            if (cell.skin)
                h = std::max(h, cell.skin->implicitHeight());
        // A height stays between the least and most heights, except that an error row may grow
        // past the most to fit its box plus 8.
        m_rowHeights[index->second] = std::clamp(h, minRow, items.errorBox ? std::max(maxRow, h) : maxRow);
    }

    // Pass 3: places. The heading row, then the rows one below the other.
    const double width = std::max(natural, m_root->width() > 0 && m_root->width() > natural ? m_root->width() : natural);
    if (m_headingFill) {
        m_headingFill->setPosition({0, 0});
        m_headingFill->setSize({width, headingHeight});
    }
    if (m_headingCheck && m_showCheckboxes)
        m_headingCheck->setPosition({checkMargin, (headingHeight - kCheckSize) / 2});
    for (std::size_t k = 0; k < m_headings.size(); ++k) {
        QQuickItem* heading = m_headings[k];
        heading->setX(columnX[k]);
        heading->setWidth(m_columnWidths[k]);
        // A heading is at least 18 tall and never taller than the heading row, and is centered in
        // it.
        heading->setHeight(std::min(headingHeight, std::max(heading->implicitHeight(), 18.0)));
        heading->setY((headingHeight - heading->height()) / 2);
    }
    double y = headingHeight;
    std::vector<double> rowY(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // Every row gets a position, built or not, so built rows sit where rowsNearWindow expects
        // them.
        rowY[i] = y;
        y += m_rowHeights[i];
    }
    const double height = y;
    for (auto& [id, items] : m_built) {
        auto index = m_rowIndex.find(id);
        if (index == m_rowIndex.end() || !items.skin)
            continue;
        const double h = m_rowHeights[index->second];
        items.skin->setPosition({0, rowY[index->second]});
        items.skin->setSize({width, h});
        if (items.check)
            items.check->setPosition({checkMargin, (h - kCheckSize) / 2});
        if (items.errorBox) {
            items.errorBox->setPosition({margin, 4});
            items.errorBox->setSize({std::max(0.0, width - 2 * margin), h - 8});
        }
        for (std::size_t k = 0; k < items.cells.size() && k < columnX.size(); ++k) {
            QQuickItem* input = items.cells[k].input;
            input->setPosition({columnX[k], 0});
            // A cell input takes its column's width and the full row height, and its skin is sized
            // to match.
            input->setSize({m_columnWidths[k], h});
            items.cells[k].skin->setSize(input->size());
        }
    }
    for (std::size_t k = 0; k < m_verticalLines.size(); ++k) {
        QQuickItem* line = m_verticalLines[k];
        // Each line sits in the middle of the spacing before column k + 1.
        line->setPosition({columnX[k + 1] - spacing / 2 - line->width() / 2, 0});
        line->setHeight(height);
    }
    if (m_decoration) {
        m_decoration->setPosition({0, 0});
        m_decoration->setSize({width, height});
        static_cast<DecorationItem*>(m_decoration)->setBoxRect(QRectF(0, 0, width, height));
    }
    m_root->content()->setSize({width, height});

    // The table is as wide as its columns, or as the room it is given when that is less (it then
    // scrolls sideways).
    double implicit = natural;
    // E.g. natural 800 in a 600-wide parent gives an implicit width of 600, while the content
    // stays 800 wide and DataTableItem scrolls the other 200.
    if (QQuickItem* parent = m_root->parentItem(); parent && parent->width() > 0 && parent->width() < natural)
        implicit = parent->width();
    m_root->setNaturalSize(implicit, height);
    m_root->setNaturalWidth(natural, m_clips);
}

void DataTableControl::contentResized()
{
    if (!m_root || !control())
        return;
    layout();
}

void DataTableControl::visibleAreaChanged()
{
    // A table with no rows has nothing to build, whatever the window does.
    if (!m_root || !control() || m_rows.empty())
        return;
    // Rows are built a window's height around the window; they are built again only once the
    // window itself reaches a row that is not built.
    const auto needed = rowsNearWindow(0);
    // E.g. built 10 to 40 and needed 12 to 30 leaves the rows as they are; needing row 41
    // schedules an apply, which builds with the full margin again.
    if (needed.first >= m_builtRange.first && needed.second <= m_builtRange.second)
        return;
    context().scheduleApply(this);
}

void DataTableControl::watchAncestors()
{
    // Every item up to the window: a scrolling parent moves one of them.
    std::vector<QPointer<QQuickItem>> chain;
    // The chain runs from the root up to the top item, each guarded so a deleted ancestor reads as
    // null.
    for (QQuickItem* item = m_root; item; item = item->parentItem())
        chain.emplace_back(item);
    // An unchanged chain keeps its connections, so repeated applies do not stack them.
    if (chain == m_watched)
        return;
    for (const auto& item : m_watched)
        if (item)
            QObject::disconnect(item, nullptr, m_stash, nullptr);
    m_watched = chain;
    for (const auto& item : m_watched) {
        QObject::connect(item, &QQuickItem::xChanged, m_stash, [this] { visibleAreaChanged(); });
        QObject::connect(item, &QQuickItem::yChanged, m_stash, [this] { visibleAreaChanged(); });
        if (item != m_root)
            QObject::connect(item, &QQuickItem::heightChanged, m_stash, [this] { visibleAreaChanged(); });
    }
    if (QQuickItem* parent = m_root->parentItem())
        QObject::connect(parent, &QQuickItem::widthChanged, m_stash, [this] { m_root->polish(); });
}

// Both a row's tap and its check box land here; nothing happens unless the row has a select
// handler and neither it nor the table is disabled.
void DataTableControl::rowTapped(const std::string& rowId)
{
    auto it = m_rowIndex.find(rowId);
    if (it == m_rowIndex.end() || isDisabled())
        return;
    const Control& row = *m_rows[it->second].record;
    if (!row.attrBool("onSelectChanged", false) || row.isDisabled())
        return;
    // The request only: the table shows the new state once the Python side writes "selected".
    backend().triggerControlEvent(rowId, "select_changed", row.attrBool("selected", false) ? "false" : "true");
    context().scheduleApply(this); // a check box shows the record's state again
}

void DataTableControl::selectAllTapped()
{
    if (isDisabled() || !control())
        return;
    std::size_t selected = 0;
    for (const Row& row : m_rows)
        selected += row.record->attrBool("selected", false) ? 1 : 0;
    // All or some selected: clear; none: select all.
    const bool checked = selected == 0;
    if (control()->attrBool("onSelectAll", false)) {
        // With a select-all handler only one event goes out, carrying the wanted state.
        sendEvent("select_all", checked ? "true" : "false");
    } else {
        // Without a select-all handler each selectable row is asked to change.
        for (const Row& row : m_rows)
            if (row.record->attrBool("onSelectChanged", false) && !row.record->isDisabled() &&
                row.record->attrBool("selected", false) != checked)
                backend().triggerControlEvent(row.record->id, "select_changed", checked ? "true" : "false");
    }
    context().scheduleApply(this);
}

void DataTableControl::headingTapped(std::size_t column)
{
    if (column >= m_columns.size() || isDisabled())
        return;
    const Column& c = m_columns[column];
    if (!c.sortable || c.record->isDisabled())
        return;
    // Tapping the sorted column asks for the other direction; another column starts ascending.
    const bool sortedHere = m_sortColumn && *m_sortColumn == static_cast<long long>(column);
    // Sorted here ascending asks for descending; sorted here descending, or any other column, asks
    // for ascending. The payload is, e.g., {"i":2,"a":true}.
    const bool ascending = !sortedHere || !m_sortAscending;
    backend().triggerControlEvent(c.record->id, "sort",
                                  nlohmann::json{{"i", column}, {"a", ascending}}.dump());
}

// The ids of the built rows in model order; built entries whose id is no longer indexed are left
// out.
std::vector<std::string> DataTableControl::builtRows() const
{
    std::vector<std::pair<std::size_t, std::string>> out;
    for (const auto& [id, items] : m_built)
        if (auto it = m_rowIndex.find(id); it != m_rowIndex.end())
            out.emplace_back(it->second, id);
    std::sort(out.begin(), out.end());
    std::vector<std::string> ids;
    for (auto& [i, id] : out)
        ids.push_back(id);
    return ids;
}

QQuickItem* DataTableControl::heading(std::size_t column) const
{
    return column < m_headings.size() ? m_headings[column].data() : nullptr;
}

QQuickItem* DataTableControl::rowItem(const std::string& rowId) const
{
    auto it = m_built.find(rowId);
    return it == m_built.end() ? nullptr : it->second.skin.data();
}

QQuickItem* DataTableControl::checkBox(const std::string& rowId) const
{
    // An empty id asks for the select-all check box, which is null until the check-box column was
    // first shown.
    if (rowId.empty())
        return m_headingCheck;
    auto it = m_built.find(rowId);
    return it == m_built.end() ? nullptr : it->second.check;
}

// Searches the built rows' cells in turn and returns the cell's input item; a cell whose row is
// not built gives null.
QQuickItem* DataTableControl::cellItem(const std::string& cellId) const
{
    for (const auto& [id, items] : m_built)
        for (const CellItems& cell : items.cells)
            if (cell.cellId == cellId)
                return cell.input;
    return nullptr;
}

QQuickItem* DataTableControl::rowErrorBox(const std::string& rowId) const
{
    auto it = m_built.find(rowId);
    return it == m_built.end() ? nullptr : it->second.errorBox;
}

void DataTableControl::relayoutOnResize(QQuickItem* item)
{
    // A control that grows (a text reaching its font, a changed value) widens its column.
    auto* root = m_root;
    QObject::connect(item, &QQuickItem::implicitWidthChanged, root, [root] { root->polish(); });
    QObject::connect(item, &QQuickItem::implicitHeightChanged, root, [root] { root->polish(); });
}

void DataTableControl::logOnce(const std::string& key, const std::string& message)
{
    // Each key is logged once for the control's lifetime, however many times the same problem is
    // read again.
    if (m_logged.insert(key).second)
        log::error(message);
}

// Zero until createItems has made the root.
double DataTableControl::horizontalOffset() const { return m_root ? m_root->offset() : 0; }

} // namespace kelvane::ui
