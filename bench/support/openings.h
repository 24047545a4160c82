#pragma once
// Opening a dialog-like control "d" from the Python side, timed from the "open" update to the first
// frame that shows it, then closing it again, as often as asked.
#include "support/offscreen_shell.h"
#include "support/samples.h"
#include "ui/overlay/overlay_layer.h"

#include <QElapsedTimer>

#include <functional>

namespace kelvane::bench {

// False when an opening did not put the control on the overlay. `beforeClose` runs ahead of the
// closing update (a user leaving the dialog, say).
inline bool timeOpenings(OffscreenShell& shell, int count, Figures& f, const std::function<void()>& beforeClose = {})
{
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpu0 = threadCpuMs();
        shell.receive(R"({"action":"updateControlProps","payload":{"props":[{"i":"d","open":"true"}]}})");
        shell.frame(); // the build: the opening is asked for
        shell.frame(); // the route opens after the pass and draws
        f.wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        f.cpu.push_back(threadCpuMs() - cpu0);
        auto* layer = ui::OverlayLayer::of(*shell.page);
        if (!layer || layer->depth() != 1)
            return false;
        if (beforeClose)
            beforeClose();
        shell.receive(R"({"action":"updateControlProps","payload":{"props":[{"i":"d","open":"false"}]}})");
        shell.frame();
        shell.frame();
    }
    return true;
}

} // namespace kelvane::bench
