#pragma once
// "canvas": draws its shape children ("line", "circle", "arc", "oval", "rect", "path", "points", "shadow",
// "color", "fill", "text"), in order, behind an optional "content" child, and reports its size with "resize"
// (while "onResize" is set, at most once per "resizeInterval" ms; sizes that fall inside the interval are
// dropped, not sent later).
//
// The shapes are not elements: their records are decoded straight into shapes (core), and only the shapes
// whose records changed are decoded and painted again.

#include "core/decode/canvas.h"
#include "ui/element/control_element.h"

#include <QElapsedTimer>

#include <memory>
#include <optional>
#include <vector>

namespace kelvane::ui {

class CanvasItem;

class CanvasControl final : public ControlElement {
public:
    CanvasControl(ElementContext& context, std::string id, ControlElement* parent);
    ~CanvasControl() override;

    [[nodiscard]] CanvasItem* canvasItem() const { return m_canvas; }
    [[nodiscard]] const CanvasShapeCache& shapeCache() const { return m_cache; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    class DescendantObserver;
    void observeSpans(const ControlPtr& shape);
    void sizeChanged(QSizeF size);

    CanvasItem* m_canvas = nullptr;
    CanvasShapeCache m_cache;
    std::optional<Theme> m_theme; // what the cached shapes were decoded with
    // Records below the shapes (a text's spans): their changes decode that text again.
    std::vector<std::unique_ptr<DescendantObserver>> m_spanObservers;
    std::vector<std::string> m_observed;
    // The resize clock runs from the control's creation.
    QElapsedTimer m_clock;
    qint64 m_lastResizeMs = 0;
    std::optional<QSizeF> m_sentSize;
    bool m_resizeOn = false;
};

} // namespace kelvane::ui
