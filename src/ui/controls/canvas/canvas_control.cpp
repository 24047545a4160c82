#include "ui/controls/canvas/canvas_control.h"

#include "core/store/store.h"
#include "ui/controls/canvas/canvas_item.h"
#include "ui/style/fonts.h"

#include <nlohmann/json.hpp>

namespace kelvane::ui {
namespace {
constexpr long long kDefaultResizeIntervalMs = 10;
} // namespace

// Applies the canvas again when a record below one of its shapes changes (its own binding sees only its
// direct children).
class CanvasControl::DescendantObserver final : public StoreObserver {
public:
    DescendantObserver(Store& store, std::string id, CanvasControl& owner)
        : StoreObserver(store, std::move(id)), m_owner(owner)
    {
    }

protected:
    void reevaluate(const ObserverCause&) override { m_owner.context().scheduleApply(&m_owner); }

private:
    CanvasControl& m_owner;
};

CanvasControl::CanvasControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
    m_clock.start();
}

CanvasControl::~CanvasControl() = default;

QQuickItem* CanvasControl::createItems(QQuickItem* parentItem)
{
    m_canvas = new CanvasItem(parentItem);
    m_canvas->setSizeListener([this](QSizeF size) { sizeChanged(size); });
    return m_canvas;
}

void CanvasControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    if (!m_theme || !(*m_theme == t)) {
        m_theme = t;
        m_cache.invalidate(); // colours and the default text style come from the theme
    }

    // Pass 1: the content child and the shapes, in order (children of other kinds are skipped when decoded).
    ControlPtr content;
    std::vector<ControlPtr> shapes;
    shapes.reserve(viewModel.children.size());
    std::vector<std::string> observed;
    for (const ControlPtr& child : viewModel.children) {
        if (!child->isVisible())
            continue;
        if (child->name == "content") {
            if (!content)
                content = child;
            continue;
        }
        shapes.push_back(child);
        if (!child->childIds.empty())
            observed.push_back(child->id);
    }

    // Pass 2: decode what changed, and repaint where it changed.
    const auto& decoded = m_cache.decodeShapes(&t, context().store().state(), shapes);
    const QString family = t.fontFamily ? QString::fromStdString(*t.fontFamily) : defaultFontFamily();
    m_canvas->setShapes(decoded, family);

    // Pass 3: watch the records below the shapes, again when a shape was decoded anew (its spans may have
    // gained records of their own).
    if (observed != m_observed || (!observed.empty() && m_cache.lastDecodeCount() > 0)) {
        m_spanObservers.clear();
        for (const ControlPtr& child : shapes)
            if (!child->childIds.empty())
                observeSpans(child);
        m_observed = std::move(observed);
    }

    // Pass 4: the content, above the drawing.
    const auto& children =
        reconcileChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{}, m_canvas);
    m_canvas->setContent(children.empty() ? nullptr : children.front()->item());

    const bool resizeOn = c.attrBool("onResize", false);
    if (resizeOn && !m_resizeOn && !m_sentSize)
        m_canvas->reportSizeAgain(); // the first size is sent at the next frame
    m_resizeOn = resizeOn;
}

void CanvasControl::observeSpans(const ControlPtr& shape)
{
    m_spanObservers.push_back(std::make_unique<DescendantObserver>(context().store(), shape->id, *this));
    for (const std::string& id : shape->childIds)
        if (ControlPtr child = context().store().state().get(id); child && !child->childIds.empty())
            observeSpans(child);
}

void CanvasControl::sizeChanged(QSizeF size)
{
    const ControlPtr& c = control();
    if (!c || !c->attrBool("onResize", false))
        return;
    const qint64 now = m_clock.elapsed();
    const long long interval = c->attrInt("resizeInterval", kDefaultResizeIntervalMs);
    if (m_sentSize && !(now - m_lastResizeMs > interval && size != *m_sentSize))
        return; // inside the interval, or the same size: dropped
    m_lastResizeMs = now;
    m_sentSize = size;
    sendEvent("resize", nlohmann::json{{"w", size.width()}, {"h", size.height()}}.dump());
}

} // namespace kelvane::ui
