// What a blend effect (shader mask, colour filter) costs each time the blended subtree changes:
// the CPU blend of the subtree's layer with the overlay, for a few sizes and modes. Prints
// microseconds per blend. The software renderer draws every blend this way; the GPU only the
// modes that have no shader. Also what a backdrop blur of the scene behind a box would cost on the CPU.
#include "ui/items/layer_blend.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// One pass of a running-sum box blur along rows (`horizontal`) or columns, every channel.
void boxBlurPass(const QImage& from, QImage& to, int radius, bool horizontal)
{
    const int w = from.width(), h = from.height();
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](const QImage& img, int i) -> const std::uint32_t& {
            const int x = horizontal ? i : line, y = horizontal ? line : i;
            return reinterpret_cast<const std::uint32_t*>(img.constScanLine(y))[x];
        };
        std::uint32_t sum[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i) {
            const std::uint32_t p = at(from, std::clamp(i, 0, length - 1));
            for (int c = 0; c < 4; ++c)
                sum[c] += (p >> (8 * c)) & 0xFF;
        }
        for (int i = 0; i < length; ++i) {
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c)
                out |= (sum[c] / window) << (8 * c);
            const int x = horizontal ? i : line, y = horizontal ? line : i;
            reinterpret_cast<std::uint32_t*>(to.scanLine(y))[x] = out;
            const std::uint32_t add = at(from, std::min(i + radius + 1, length - 1));
            const std::uint32_t drop = at(from, std::max(i - radius, 0));
            for (int c = 0; c < 4; ++c)
                sum[c] += ((add >> (8 * c)) & 0xFF) - ((drop >> (8 * c)) & 0xFF);
        }
    }
}

// A backdrop blur on the CPU: three box passes each way approximate a Gaussian of `sigma`. What
// the software renderer would pay every frame the scene behind a blurred box changes, on top of
// drawing that scene into an image first.
double microsecondsPerBackdropBlur(const QSize& size, double sigma)
{
    QImage a(size, QImage::Format_ARGB32_Premultiplied), b(size, QImage::Format_ARGB32_Premultiplied);
    a.fill(QColor(30, 120, 200));
    const int radius = std::max(1, int(std::round(sigma))); // three passes of radius σ: close to a Gaussian of σ
    const int rounds = 5;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        for (int pass = 0; pass < 3; ++pass) {
            boxBlurPass(a, b, radius, true);
            boxBlurPass(b, a, radius, false);
        }
    return double(timer.nsecsElapsed()) / 1000.0 / rounds + double(a.pixel(0, 0) & 1) * 0;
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
    if (std::string("backdrop blur").find(only) != std::string::npos)
        for (const QSize size : {QSize(400, 300), QSize(800, 600), QSize(1920, 1080)})
            std::printf("backdrop blur %4dx%-4d sigma 10        %9.1f us\n", size.width(), size.height(),
                        microsecondsPerBackdropBlur(size, 10));
    return 0;
}
