// What a blend effect (shader mask, colour filter) costs each time the blended subtree changes:
// the CPU blend of the subtree's layer with the overlay, for a few sizes and modes. Prints
// microseconds per blend. The software renderer draws every blend this way; the GPU only the
// modes that have no shader.
#include "ui/items/layer_blend.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <string>

using namespace kelvane;
using namespace kelvane::ui;

namespace {

double microsecondsPerBlend(const QSize& size, const BlendOverlay& overlay)
{
    QImage content(size, QImage::Format_ARGB32_Premultiplied);
    content.fill(QColor(255, 200, 0));
    const QRectF bounds(QPointF(0, 0), QSizeF(size));
    // Enough rounds to take a measurable time at the largest size.
    const int rounds = std::max(5, 20'000'000 / (size.width() * size.height()));
    QElapsedTimer timer;
    timer.start();
    qint64 checksum = 0;
    QImage scratch; // kept between blends, as the effect keeps it
    for (int i = 0; i < rounds; ++i)
        checksum += blendLayer(content, overlay, bounds, &scratch).pixel(0, 0) & 1;
    const double us = double(timer.nsecsElapsed()) / 1000.0 / rounds;
    return us + double(checksum) * 0; // keeps the work from being optimised away
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    Gradient gradient;
    gradient.colors = {Color::fromArgb(0xFFFF0000u), Color::fromArgb(0x000000FFu)};
    struct Case {
        const char* name;
        BlendOverlay overlay;
    };
    BlendOverlay modulate{gradient, {}, BlendMode::modulate, std::nullopt};
    BlendOverlay srcIn{gradient, {}, BlendMode::srcIn, std::nullopt};
    BlendOverlay rounded{gradient, {}, BlendMode::srcIn, BorderRadius::circular(24)};
    BlendOverlay filter{std::nullopt, Color::fromArgb(0xFF2196F3u), BlendMode::srcIn, std::nullopt};
    const Case cases[] = {{"gradient modulate", modulate},
                          {"gradient srcIn", srcIn},
                          {"gradient srcIn, rounded", rounded},
                          {"colour filter srcIn", filter}};
    // An argument keeps only the cases whose name contains it (for profiling one).
    const std::string only = argc > 1 ? argv[1] : "";
    for (const QSize size : {QSize(200, 100), QSize(800, 600), QSize(1920, 1080)})
        for (const auto& c : cases)
            if (std::string(c.name).find(only) != std::string::npos)
                std::printf("blend %4dx%-4d %-24s %9.1f us\n", size.width(), size.height(), c.name,
                        microsecondsPerBlend(size, c.overlay));
    return 0;
}
