#include "ui/element/signal_relay.h"

#include <QByteArray>

namespace kelvane::ui {

bool SignalRelay::connect(QObject* sender, const char* signature, std::function<void()> callback)
{
    const QByteArray signal = QByteArray("2") + signature; // the SIGNAL() macro's encoding
    auto* relay = new SignalRelay(sender, std::move(callback));
    if (!QObject::connect(sender, signal.constData(), relay, SLOT(fire()))) {
        delete relay;
        return false;
    }
    return true;
}

} // namespace kelvane::ui
