#pragma once
// "image": a raster or SVG picture from a file, an asset, a URL, Base64 bytes or inline SVG text.
// A source that cannot be read shows the "error_content" child; a missing or undecodable source
// shows the error box.

#include "ui/element/control_element.h"
#include "ui/items/picture_loader.h"

#include <memory>

namespace kelvane::ui {

class BoxLayoutItem;
class PictureItem;

class ImageControl final : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~ImageControl() override;

    // What the control shows now, for tests and the screenshot tool.
    enum class Showing { nothing, loading, picture, errorContent, errorBox };
    [[nodiscard]] Showing showing() const { return m_showing; }
    [[nodiscard]] PictureItem* pictureItem() const { return m_picture; }
    [[nodiscard]] const QString& errorMessage() const { return m_errorMessage; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    [[nodiscard]] bool appliesSizeAttributes() const override { return false; }

private:
    void showPicture(Picture picture);
    void showFailure(const QString& error);
    void showErrorBox(const QString& message);
    void updateSize();

    BoxLayoutItem* m_box = nullptr;
    PictureItem* m_picture = nullptr;
    QQuickItem* m_errorBox = nullptr;
    std::unique_ptr<PictureLoader> m_loader;
    std::string m_sourceKey; // what the current picture was loaded from
    Showing m_showing = Showing::nothing;
    QString m_errorMessage;
    ControlPtr m_errorContent; // the "error_content" child record, if any
};

} // namespace kelvane::ui
