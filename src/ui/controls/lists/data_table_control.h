#pragma once
// "datatable": a heading row over rows of cells. Its children of type "datacolumn" are the
// columns (a "label" control each, "numeric" columns right-aligned, "onSort" headings that send
// "sort"), those of type "datarow" the rows (selection, "select_changed", "long_press"), and a
// row's "datacell" children its cells (their first child shown; "tap", "double_tap",
// "long_press", "tap_cancel", "tap_down" as asked). The selection and the sort order shown are
// the Python side's: the table sends what the user asked for and shows the records.
//
// Rows are built lazily: only the rows inside the window (and a window's height around it) have
// Qt Quick items and cell controls; the others are records the table measures without building
// (a plain text cell by its font's metrics). As the table moves in its scrolling parent, rows
// that come near the window are built and those far from it go. A table wider than the room it
// is given scrolls sideways (wheel or touchpad).

#include "ui/element/child_look.h"
#include "ui/element/control_element.h"

#include <QFontMetricsF>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kelvane::ui {

class BoxLayoutItem;
class DataTableItem;

class DataTableControl final : public ControlElement, public ChildLookProvider {
public:
    DataTableControl(ElementContext& context, std::string id, ControlElement* parent);
    ~DataTableControl() override;

    [[nodiscard]] std::optional<ChildLook> childLook(const ControlElement& child) const override;

    // For tests: the rows that have items now (by row id), the heading of a column, a row's or the
    // heading's check box (empty id: the heading's), a cell's item, a row's error box.
    [[nodiscard]] std::vector<std::string> builtRows() const;
    [[nodiscard]] QQuickItem* heading(std::size_t column) const;
    [[nodiscard]] QQuickItem* rowItem(const std::string& rowId) const;
    [[nodiscard]] QQuickItem* checkBox(const std::string& rowId) const;
    [[nodiscard]] QQuickItem* cellItem(const std::string& cellId) const;
    [[nodiscard]] QQuickItem* rowErrorBox(const std::string& rowId) const;
    [[nodiscard]] std::size_t rowCount() const { return m_rows.size(); }
    [[nodiscard]] const std::vector<double>& columnWidths() const { return m_columnWidths; }
    [[nodiscard]] double horizontalOffset() const;

    // The scroll position or the window changed: builds the rows that came near the window.
    void visibleAreaChanged();
    // A built control's size changed: the columns and rows are measured again.
    void contentResized();

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    class RowObserver;
    struct Column {
        ControlPtr record;
        ControlPtr label;
        bool numeric = false;
        bool sortable = false;
    };
    struct Row {
        ControlPtr record;
        std::vector<ControlPtr> cells;    // visible "datacell" children
        std::vector<ControlPtr> contents; // each cell's first child (nullptr: none)
        std::string error;                // a cell count that does not match the columns
    };
    struct CellItems {
        QPointer<QQuickItem> input; // takes the cell's own pointer events
        QQuickItem* skin = nullptr;
        BoxLayoutItem* box = nullptr;
        std::string cellId;
    };
    struct RowItems {
        QPointer<QQuickItem> skin;
        QQuickItem* check = nullptr;
        QQuickItem* errorBox = nullptr;
        std::vector<CellItems> cells;
        std::unique_ptr<RowObserver> observer;
    };

    // Pass 1 of an apply: the records (columns, rows, cells) and their checks.
    void readModel(const ControlViewModel& viewModel);
    // Pass 2: the rows near the window, their items and controls.
    void buildVisibleRows();
    // Pass 3: the columns' widths, the rows' heights and every item's place.
    void layout();
    // The rows within `margin` window heights of the window (all rows' places are known).
    [[nodiscard]] std::pair<std::size_t, std::size_t> rowsNearWindow(double margin) const;
    [[nodiscard]] double estimatedWidth(const ControlPtr& content);
    RowItems& rowItems(std::size_t index);
    void rowTapped(const std::string& rowId);
    void selectAllTapped();
    void headingTapped(std::size_t column);
    void watchAncestors();
    void relayoutOnResize(QQuickItem* item);
    // Logs a fault of the records once per table and `key`.
    void logOnce(const std::string& key, const std::string& message);

    DataTableItem* m_root = nullptr;
    QQuickItem* m_stash = nullptr;
    QQuickItem* m_decoration = nullptr;
    QQuickItem* m_headingFill = nullptr;
    QQuickItem* m_headingCheck = nullptr;
    std::vector<QPointer<QQuickItem>> m_headings;
    std::vector<BoxLayoutItem*> m_headingBoxes;
    std::vector<QQuickItem*> m_verticalLines;
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    std::unordered_map<std::string, std::size_t> m_rowIndex;
    std::map<std::string, RowItems> m_built; // by row id
    std::pair<std::size_t, std::size_t> m_builtRange{0, 0};
    std::unordered_map<const Control*, double> m_widthCache;
    std::unordered_map<std::string, double> m_textWidths; // by text, across records
    std::unique_ptr<QFontMetricsF> m_dataMetrics; // the plain text cells' font
    const Theme* m_measuredTheme = nullptr;
    std::string m_measuredStyle;
    std::unordered_map<std::string, int> m_contentRole; // content id -> 0 heading, 1 data, 2 placeholder
    std::vector<double> m_columnWidths;
    std::vector<double> m_rowHeights; // measured where built, the least height elsewhere
    std::vector<QPointer<QQuickItem>> m_watched;
    std::optional<long long> m_sortColumn;
    bool m_sortAscending = false;
    bool m_showCheckboxes = false;
    bool m_dirty = true;
    bool m_clips = false;
    std::unordered_set<std::string> m_logged;
    ControlPtr m_lastRecord;
    std::vector<ControlPtr> m_lastChildren;
};

} // namespace kelvane::ui
