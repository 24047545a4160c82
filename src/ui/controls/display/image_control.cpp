/*
 * Shows one of four things in a box: the picture, a blank while loading, an "error_content" child,
 * or a styled error box. apply sets the drawing options and resolves the source. It starts an
 * asynchronous load only when a key built from the source strings, the cache size and the page
 * arguments changes, and the loader's callback ends in showPicture or showFailure. Each show path
 * sets m_showing and then calls updateSize.
 */
#include "ui/controls/display/image_control.h"

#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/enums.h"
#include "core/util/log.h"
#include "ui/element/skin_property.h"
#include "ui/items/picture_item.h"
#include "ui/interaction/accessible_node.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"

#include <QQuickItem>

namespace kelvane::ui {

ImageControl::~ImageControl() = default;

QQuickItem* ImageControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_picture = new PictureItem(m_box);
    m_box->setChild(m_picture);
    m_loader = std::make_unique<PictureLoader>();
    return m_box;
}

void ImageControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    // The error content is looked up again on each apply: the first visible child named
    // "error_content".
    m_errorContent.reset();
    for (const auto& child : viewModel.children)
        if (child->isVisible() && child->name == "error_content") {
            m_errorContent = child;
            break;
        }

    // A labelled picture is an image to a screen reader; an unlabelled one is decoration.
    const std::string label = c.attrString("semanticsLabel", "");
    if (!label.empty() && !c.attrBool("excludeFromSemantics", false))
        setAccessible(m_picture, QAccessible::Graphic, QString::fromStdString(label), {}, {});
    else
        hideAccessible(m_picture);

    // Drawing options first: they apply to whatever picture is or will be shown.
    PictureOptions options;
    const std::string src = c.attrString("src", "");
    const std::string srcBase64 = c.attrString("srcBase64", "");
    const PageArgsModel pageArgs = PageArgsModel::fromState(context().store().state());
    const PictureSource source = resolvePicture(src, srcBase64, pageArgs);
    const bool svg = source.kind == PictureSource::Kind::svgBytes || source.kind == PictureSource::Kind::svgFile ||
                     source.kind == PictureSource::Kind::svgUrl;
    // SVG drawings are contained by default; rasters scale down to fit.
    options.fit = parseBoxFit(c.attrString("fit")).value_or(svg ? BoxFit::contain : BoxFit::scaleDown);
    options.repeat = parseImageRepeat(c.attrString("repeat"));
    // Filter quality is low when the attribute is absent.
    options.quality = c.attr("filterQuality") ? parseFilterQuality(c.attrString("filterQuality")) : FilterQuality::low;
    options.antiAlias = c.attrBool("antiAlias", false);
    // A tint is set only with "color", and its blend mode defaults to srcIn.
    if (auto color = parseColor(&t, c, "color")) {
        options.tint = toQColor(*color);
        options.tintMode = parseBlendMode(c.attrString("colorBlendMode"), BlendMode::srcIn);
    }
    if (auto radius = parseBorderRadius(c, "borderRadius"))
        options.radius = *radius;
    m_picture->setOptions(options);
    // The size here follows the state from before this apply, so a picture already shown keeps its
    // derived size until the new one arrives.
    updateSize();

    // Then the source: reloaded only when it changed.
    if (src.empty() && srcBase64.empty()) {
        // Clearing the key makes a source that returns later load even if it equals the earlier
        // one.
        m_sourceKey.clear();
        m_loader->cancel();
        showErrorBox(QStringLiteral("Image must have either \"src\" or \"src_base64\" specified."));
        return;
    }
    const auto cacheWidth = c.attrInt("cacheWidth");
    const auto cacheHeight = c.attrInt("cacheHeight");
    // The newlines keep neighbouring fields from running together. A different page URI or assets
    // directory changes the key, so the same "src" is resolved and loaded again.
    const std::string key = src + '\n' + srcBase64 + '\n' + std::to_string(cacheWidth.value_or(0)) + 'x' +
                            std::to_string(cacheHeight.value_or(0)) + '\n' + pageArgs.pageUri.value_or("") + '\n' +
                            pageArgs.assetsDir;
    if (key == m_sourceKey) {
        // With an unchanged key nothing reloads. Only shown error content is reconciled again.
        if (m_showing == Showing::errorContent)
            showFailure(m_errorMessage); // the error content itself may have changed
        return;
    }
    // The key is stored before the error check, so a source that fails to resolve is not tried
    // again until its key changes.
    m_sourceKey = key;
    if (source.kind == PictureSource::Kind::error) {
        m_loader->cancel();
        showErrorBox(QString::fromStdString(source.errorMessage));
        return;
    }
    // Bytes in memory replace the picture seamlessly; files and URLs do so only when asked, and
    // otherwise show nothing until the new picture arrives.
    const bool inMemory =
        source.kind == PictureSource::Kind::svgBytes || source.kind == PictureSource::Kind::rasterBytes;
    // "gaplessPlayback" defaults to true for bytes in memory and to false for files and URLs.
    if (!c.attrBool("gaplessPlayback", inMemory))
        m_picture->clear();
    m_showing = Showing::loading;
    // A missing cache dimension is passed as 0.
    const QSize cacheSize(int(cacheWidth.value_or(0)), int(cacheHeight.value_or(0)));
    m_loader->load(source, cacheSize, [this](Picture picture, QString error) {
        if (picture.isNull())
            showFailure(error);
        else
            showPicture(std::move(picture));
    });
}

void ImageControl::showPicture(Picture picture)
{
    m_errorMessage.clear();
    m_showing = Showing::picture;
    // Removes any error content child and hides the error box before the picture is shown.
    reconcileChildren({}, m_box);
    if (m_errorBox)
        m_errorBox->setVisible(false);
    m_picture->setVisible(true);
    m_picture->setPicture(std::move(picture));
    m_box->setChild(m_picture);
    updateSize();
}

void ImageControl::showFailure(const QString& error)
{
    log::error("Image " + id() + " could not be loaded: " + error.toStdString());
    m_errorMessage = error;
    m_picture->clear();
    const auto& children =
        reconcileChildren(m_errorContent ? std::vector<ControlPtr>{m_errorContent} : std::vector<ControlPtr>{}, m_box);
    // Without error content the state is "nothing", and the box holds the cleared picture.
    m_showing = children.empty() ? Showing::nothing : Showing::errorContent;
    m_box->setChild(children.empty() ? static_cast<QQuickItem*>(m_picture) : children.front()->item());
    updateSize();
}

void ImageControl::showErrorBox(const QString& message)
{
    m_errorMessage = message;
    m_showing = Showing::errorBox;
    reconcileChildren({}, m_box);
    m_picture->clear();
    m_picture->setVisible(false);
    // The error box is created once and reused. If the style item cannot be made, the box's child
    // is left as it was.
    if (!m_errorBox)
        m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_box);
    if (m_errorBox) {
        m_errorBox->setVisible(true);
        setSkinProperty(m_errorBox, "message", message);
        m_box->setChild(m_errorBox);
    }
    updateSize();
}

void ImageControl::updateSize()
{
    // "width" and "height" size the box; with one of them the other follows the picture's shape.
    const Control* c = control().get();
    if (!c)
        return;
    std::optional<double> width = c->attrDouble("width");
    std::optional<double> height = c->attrDouble("height");
    // The natural size counts only while a picture is shown. For example, "width" = 200 with a 400
    // × 300 picture gives height 200 × 300 / 400 = 150.
    const QSizeF natural = m_showing == Showing::picture ? m_picture->picture().naturalSize() : QSizeF();
    if (!natural.isEmpty()) {
        if (width && !height)
            height = *width * natural.height() / natural.width();
        else if (height && !width)
            width = *height * natural.width() / natural.height();
    }
    m_box->setFixedSize(width, height);
}

} // namespace kelvane::ui
