/*
 * Stacks the page items in one layer, each sized to it. setPages takes the whole list. pop hides
 * the top page on this side only, by recording its key in m_popped until a different list arrives.
 * shownPages is the list without the popped pages; showTop sets each page's z and visibility from
 * it. animateIn runs one parallel animation group on an incoming page; starting another stops and
 * deletes the previous one and resets that host's transform.
 */
#include "ui/page/navigator.h"

#include "core/util/log.h"

#include <QPropertyAnimation>

#include <algorithm>

namespace kelvane::ui {
namespace {

constexpr double kZoomFrom = 0.85;      // a zooming page grows from this scale
constexpr double kFadeUpwardsShift = 0.25; // of the height, for the fading-upwards kind
constexpr double kOpenUpwardsShift = 0.1;

QEasingCurve transitionCurve()
{
    // Control points (0.4, 0) and (0.2, 1), ending at (1, 1).
    QEasingCurve curve(QEasingCurve::BezierSpline); // fast out, slow in
    curve.addCubicBezierSegment({0.4, 0.0}, {0.2, 1.0}, {1.0, 1.0});
    return curve;
}

} // namespace

Navigator::Navigator(QQuickItem* layer, std::function<void(const std::string&)> onPop)
    : m_layer(layer), m_onPop(std::move(onPop))
{
    // Every page is refitted whenever the layer's width or height changes.
    auto fitAll = [this] {
        for (const auto& page : m_pages)
            fit(page.item);
    };
    connect(layer, &QQuickItem::widthChanged, this, fitAll);
    connect(layer, &QQuickItem::heightChanged, this, fitAll);
}

Navigator::~Navigator()
{
    if (m_transition)
        m_transition->stop();
}

void Navigator::fit(QQuickItem* item)
{
    if (item && m_layer)
        item->setSize(m_layer->size());
}

void Navigator::resetTransform(QQuickItem* item)
{
    if (!item)
        return;
    item->setOpacity(1);
    item->setScale(1);
    // Undoes the properties a transition animates.
    item->setPosition({0, 0});
}

std::vector<const Navigator::Page*> Navigator::shownPages() const
{
    std::vector<const Page*> shown;
    for (const auto& page : m_pages)
        if (!m_popped.contains(page.key))
            shown.push_back(&page);
    return shown;
}

std::optional<Navigator::Page> Navigator::top() const
{
    const auto shown = shownPages();
    if (shown.empty())
        return std::nullopt;
    // Returns a copy of the top entry.
    return *shown.back();
}

bool Navigator::isFirstPage(const std::string& viewId) const
{
    const auto shown = shownPages();
    return !shown.empty() && shown.front()->viewId == viewId;
}

bool Navigator::transitionRunning() const
{
    return m_transition && m_transition->state() == QAbstractAnimation::Running;
}

void Navigator::setPages(std::vector<Page> pages, PageTransition transition)
{
    // The keys joined with newlines form the list's signature, which is compared with the one from
    // the previous call.
    std::string keys;
    for (const auto& page : pages)
        keys += page.key + '\n';
    // m_previousKeys is empty only before the first call.
    const bool firstBuild = !m_previousKeys;
    const bool listChanged = firstBuild || *m_previousKeys != keys;
    const std::optional<Page> oldTop = top();
    std::vector<std::string> previousKeys;
    for (const auto& page : m_pages)
        previousKeys.push_back(page.key);

    m_pages = std::move(pages);
    for (const auto& page : m_pages)
        fit(page.item);
    // Local pops survive a call that sends the same keys again; a changed list clears them.
    if (listChanged)
        m_popped.clear();
    m_previousKeys = keys;

    // From [a, b] to [a, b, c], c is new and comes in animated. From [a, b, c] to [a, b], b was
    // already there and shows at once. The first build never animates.
    const std::optional<Page> newTop = top();
    // A page that is new on top came by a push (or replaced the ones before): it comes in animated.
    // A page uncovered because the ones above it went shows at once.
    const bool pushed = !firstBuild && newTop && (!oldTop || oldTop->key != newTop->key) &&
                        !std::count(previousKeys.begin(), previousKeys.end(), newTop->key);
    showTop();
    // A pushed page with the none transition appears without animation.
    if (pushed && newTop && transition != PageTransition::none)
        animateIn(newTop->item, transition, newTop->fullscreenDialog);
}

void Navigator::showTop()
{
    const auto shown = shownPages();
    // Visibility is decided by viewId, not by key.
    const std::string topId = shown.empty() ? std::string() : shown.back()->viewId;
    const std::string belowId = shown.size() > 1 ? shown[shown.size() - 2]->viewId : std::string();
    const bool animating = transitionRunning();
    double z = 0;
    for (const auto& page : m_pages) {
        if (!page.item)
            continue;
        // z follows list order, counting only pages that have an item, so later pages lie above
        // earlier ones.
        page.item->setZ(z++);
        // The page under an incoming one stays in sight until the transition is over.
        page.item->setVisible(page.viewId == topId || (animating && page.viewId == belowId));
    }
}

void Navigator::animateIn(QQuickItem* host, PageTransition transition, bool fullscreenDialog)
{
    // The previous group is stopped and deleted before a new one is built.
    if (m_transition) {
        m_transition->stop();
        delete m_transition.data();
    }
    // The previously animated page goes back to full opacity, scale 1 and the origin, so an
    // interrupted transition leaves no partial state.
    resetTransform(m_transitionHost);
    if (!host)
        return;
    auto* group = new QParallelAnimationGroup(this);
    auto add = [&](const char* property, QVariant from, QVariant to) {
        auto* animation = new QPropertyAnimation(host, property, group);
        animation->setDuration(kTransitionMs);
        animation->setEasingCurve(transitionCurve());
        animation->setStartValue(from);
        animation->setEndValue(to);
        group->addAnimation(animation);
    };
    // Without a layer both sizes are 0, so the slides start at 0.
    const double w = m_layer ? m_layer->width() : 0, h = m_layer ? m_layer->height() : 0;
    if (fullscreenDialog) {
        // A full-screen dialog slides up from the bottom edge, whatever transition was asked for.
        add("y", h, 0.0);
    } else {
        switch (transition) {
        case PageTransition::zoom:
            host->setTransformOrigin(QQuickItem::Center);
            add("scale", kZoomFrom, 1.0);
            add("opacity", 0.0, 1.0);
            break;
        case PageTransition::fadeUpwards:
            // With a height of 800 the page starts at y = 200.
            add("y", h * kFadeUpwardsShift, 0.0);
            add("opacity", 0.0, 1.0);
            break;
        case PageTransition::openUpwards:
            add("y", h * kOpenUpwardsShift, 0.0);
            add("opacity", 0.0, 1.0);
            break;
        case PageTransition::cupertino:
            add("x", w, 0.0);
            break;
        case PageTransition::predictive:
        case PageTransition::fadeForwards:
        case PageTransition::none:
            add("opacity", 0.0, 1.0);
            break;
        }
    }
    m_transition = group;
    m_transitionHost = host;
    // At the end, transitionRunning is false, so showTop hides the page below.
    connect(group, &QAbstractAnimation::finished, this, [this] { showTop(); });
    group->start();
    // Called after start, so transitionRunning is true and the page below stays visible.
    showTop();
}

bool Navigator::pop()
{
    const auto shown = shownPages();
    // The first shown page is never popped; with fewer than two shown pages nothing happens.
    if (shown.size() < 2)
        return false;
    const std::string key = shown.back()->key;
    m_popped.insert(key);
    // A popped page that is still animating in is stopped and reset, so it carries no partial
    // state if it shows again.
    if (m_transition && m_transitionHost == shown.back()->item) {
        m_transition->stop();
        resetTransform(m_transitionHost);
    }
    showTop();
    log::debug("View popped: " + key);
    if (m_onPop)
        m_onPop(key);
    return true;
}

} // namespace kelvane::ui
