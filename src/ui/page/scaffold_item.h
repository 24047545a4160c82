#pragma once
// The frame of a view or pagelet: an app bar on top, the body below it, bottom navigation at the
// bottom, a floating button at its location, and a start and an end drawer that slide over
// everything behind a scrim. Slot items are given by their owner; the scaffold only places them.

#include "core/theme/overlay_style.h"
#include "ui/page/fab_location.h"

#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <optional>

namespace kelvane::ui {

// Catches presses outside an open drawer.
class ScrimItem : public QQuickItem {
    Q_OBJECT
public:
    explicit ScrimItem(QQuickItem* parent = nullptr);
    std::function<void()> onPress;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class ScaffoldItem : public QQuickItem {
    Q_OBJECT
public:
    enum class Drawer { start, end };

    explicit ScaffoldItem(QQuickItem* parent = nullptr);

    void setBackground(QQuickItem* item);
    // Boxes drawn behind the parts (over the background) and in front of everything.
    void setDecorations(QQuickItem* behind, QQuickItem* front);
    void setBody(QQuickItem* item);
    // `height` 0: the item's own height, else its implicit height.
    void setAppBar(QQuickItem* item, double height = 0);
    void setBottomBar(QQuickItem* item);
    // Stands on the bottom navigation, over the body.
    void setBottomSheet(QQuickItem* item);
    void setFab(QQuickItem* item, FabLocation location);
    void setDrawer(Drawer which, QQuickItem* item);
    // A full-size item whose first child shows the scrim colour; taken over by the scaffold.
    void setScrim(ScrimItem* scrim);
    void setRightToLeft(bool rtl);
    // The status and navigation bar look of a view without an app bar. A desktop window has
    // neither bar, so the scaffold only keeps it (and logs each change); nullopt: none.
    void setSystemOverlayStyle(std::optional<SystemOverlayStyle> style);
    [[nodiscard]] const std::optional<SystemOverlayStyle>& systemOverlayStyle() const { return m_overlayStyle; }

    [[nodiscard]] bool isDrawerOpen(Drawer which) const { return which == Drawer::start ? m_startOpen : m_endOpen; }
    [[nodiscard]] QQuickItem* drawer(Drawer which) const { return which == Drawer::start ? m_startDrawer : m_endDrawer; }
    void openDrawer(Drawer which);
    void closeDrawer(Drawer which);

    // Told when a drawer opens or closes, whoever asked for it.
    std::function<void(Drawer which, bool open)> onDrawerChanged;

    [[nodiscard]] double appBarHeight() const;
    [[nodiscard]] double bottomBarHeight() const;

    static constexpr double kDrawerWidth = 304; // a drawer without a width of its own
    static constexpr double kDrawerEdgeGap = 56; // the part of a narrow window a drawer leaves uncovered

protected:
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void watch(QQuickItem* item);
    void setDrawerOpen(Drawer which, bool open);

    QPointer<QQuickItem> m_decoration, m_foregroundDecoration;
    QPointer<QQuickItem> m_background, m_body, m_appBar, m_bottomBar, m_bottomSheet, m_fab, m_startDrawer, m_endDrawer;
    QPointer<ScrimItem> m_scrim;
    double m_appBarHeight = 0;
    FabLocation m_fabLocation;
    bool m_rtl = false;
    std::optional<SystemOverlayStyle> m_overlayStyle;
    bool m_startOpen = false;
    bool m_endOpen = false;
};

} // namespace kelvane::ui
