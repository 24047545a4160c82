#pragma once
// The page's stack of views, keyed by the view's "route" or id; the views' items fill the layer
// they stand in. The top page shows; a page pushed after the first build comes in with a 300 ms transition of the
// theme's kind (full-screen dialogs slide up from the bottom). A pop hides the top page and
// reports its key; it stays hidden until the list of views changes.

#include "core/theme/page_transitions.h"

#include <QObject>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelvane::ui {

class Navigator : public QObject {
    Q_OBJECT
public:
    struct Page {
        std::string key;    // "route", else the view id
        std::string viewId;
        bool fullscreenDialog = false;
        QPointer<QQuickItem> item; // the view's item
    };

    // `layer` holds the views' items and is sized by its owner; `onPop` hears the key of a popped page.
    Navigator(QQuickItem* layer, std::function<void(const std::string& key)> onPop);
    ~Navigator() override;

    // One navigator build.
    void setPages(std::vector<Page> pages, PageTransition transition);
    // Removes the top page when there is one below it; false when there is not.
    bool pop();

    [[nodiscard]] std::optional<Page> top() const;
    [[nodiscard]] bool isFirstPage(const std::string& viewId) const;
    [[nodiscard]] bool transitionRunning() const;
    [[nodiscard]] bool hasBuilt() const { return m_previousKeys.has_value(); }

    static constexpr int kTransitionMs = 300;

private:
    void fit(QQuickItem* item);
    void resetTransform(QQuickItem* item);
    void showTop();
    void animateIn(QQuickItem* host, PageTransition transition, bool fullscreenDialog);
    [[nodiscard]] std::vector<const Page*> shownPages() const;

    QPointer<QQuickItem> m_layer;
    std::function<void(const std::string&)> m_onPop;
    std::vector<Page> m_pages;
    std::set<std::string> m_popped; // keys popped since the list last changed
    std::optional<std::string> m_previousKeys;
    QPointer<QParallelAnimationGroup> m_transition;
    QPointer<QQuickItem> m_transitionHost;
};

} // namespace kelvane::ui
