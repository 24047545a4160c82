/*
 * Gives the base its once-only disconnect report and its message gate, and picks the transport
 * kind from the address prefix.
 */
#include "net/transport.h"

#include "net/stream_transport.h"
#include "net/websocket_transport.h"

namespace kelvane::net {

void Transport::notifyDisconnected()
{
    if (m_finished)
        return;
    // Set before the callback runs, so a callback that re-enters this transport already finds it
    // finished.
    m_finished = true;
    if (m_callbacks.onDisconnect)
        m_callbacks.onDisconnect();
}

void Transport::notifyMessage(std::string text)
{
    if (!m_finished && m_callbacks.onMessage)
        m_callbacks.onMessage(std::move(text));
}

std::unique_ptr<Transport> createTransport(const std::string& address, TransportCallbacks callbacks)
{
    if (address.starts_with("http://") || address.starts_with("https://"))
        return std::make_unique<WebSocketTransport>(address, std::move(callbacks));
    return std::make_unique<StreamTransport>(address, std::move(callbacks));
}

} // namespace kelvane::net
