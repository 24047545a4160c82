#include "ui/element/signal_relay.h"

#include <QByteArray>
#include <QMetaObject>

namespace kelvane::ui {

bool SignalRelay::connect(QObject* sender, const char* signature, std::function<void()> callback)
{
    // A skin's signal is connected by a checked name: a misspelt one is reported (failing the
    // control tests) rather than leaving the relay silently unconnected.
    if (sender->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signature).constData()) < 0) {
        qWarning("Skin %s has no signal %s", sender->metaObject()->className(), signature);
        return false;
    }
    const QByteArray signal = QByteArray("2") + signature; // the SIGNAL() macro's encoding
    auto* relay = new SignalRelay(sender, std::move(callback));
    if (!QObject::connect(sender, signal.constData(), relay, SLOT(fire()))) {
        delete relay;
        return false;
    }
    return true;
}

} // namespace kelvane::ui
