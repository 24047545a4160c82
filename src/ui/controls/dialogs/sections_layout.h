#pragma once
// The body of a dialog, a sheet or a banner: sections stacked top to bottom (icon, title,
// content…), each in its own padding, stretched to the body's width or aligned in it, and a row of
// actions at the bottom that, when it does not fit the width, becomes a column aligned to the end.
// A section may have a leading item beside it (a banner's avatar). When the body is given less
// height than it would like, the flexible section (the content) gives up the difference and clips.
// Layout only: no painting, no controls.

#include <QPointer>
#include <QQuickItem>

#include <optional>
#include <vector>

namespace kelvane::ui {

class SectionsLayoutItem : public QQuickItem {
    Q_OBJECT
public:
    struct Insets {
        double left = 0, top = 0, right = 0, bottom = 0;
        friend bool operator==(const Insets&, const Insets&) = default;
    };
    struct Section {
        QPointer<QQuickItem> item;
        Insets padding;
        // -1 start, 0 centre, 1 end: the item keeps its natural width there. None: stretched.
        std::optional<double> align;
        bool flexible = false; // gives up height when the body is short
        QPointer<QQuickItem> leading; // beside the item, at the start
        double leadingGap = 0;
        friend bool operator==(const Section&, const Section&) = default;
    };
    struct Actions {
        std::vector<QPointer<QQuickItem>> items;
        Insets padding;
        double spacing = 8;          // between the buttons in a row
        double overflowSpacing = 0;  // between them when they overflow into a column
        double align = 1;            // -1 start … 1 end; spread by `spread`
        enum class Spread { none, between, around, evenly } spread = Spread::none;
        bool stretch = false;        // each action takes an equal share of the row (iOS-style)
        bool column = false;         // always a column (iOS-style with three actions or more)
        bool stretchColumn = false;  // a column's actions take the whole width
        friend bool operator==(const Actions&, const Actions&) = default;
    };

    explicit SectionsLayoutItem(QQuickItem* parent = nullptr);

    void setSections(std::vector<Section> sections);
    void setActions(Actions actions);
    // The width the body would like at most (its natural width is clamped to it).
    void setMaxNaturalWidth(double width);

    // Whether the actions are laid out in a column now, for tests.
    [[nodiscard]] bool actionsInColumn() const { return m_actionsInColumn; }

protected:
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void watch(QQuickItem* item);
    void itemChanged();
    void updateImplicitSize();
    [[nodiscard]] double actionsRowWidth() const;
    [[nodiscard]] double heightAt(double width, bool* column) const;

    std::vector<Section> m_sections;
    Actions m_actions;
    double m_maxNaturalWidth = 1e9;
    bool m_actionsInColumn = false;
    std::vector<QMetaObject::Connection> m_watches;
};

} // namespace kelvane::ui
