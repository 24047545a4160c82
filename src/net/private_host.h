#pragma once
// Whether a peer is on this machine or on a private network; it decides the reconnect policy.

#include <QHostAddress>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QObject;

namespace kelvane::net {

// IPv4: loopback, 192.168/16, 172.16/12 or 10/8; IPv6: loopback or link-local. O(1).
[[nodiscard]] bool isPrivateAddress(const QHostAddress& address);

// `isPrivate` is set on success; otherwise `error` says why ("Cannot resolve host: " + host).
// `address` is the address the decision was made on (the literal, or the first address a name
// resolved to): a transport connects to it, so the peer it reaches is the one classified and the
// name is looked up once. Null when the check knows no address.
using PrivateHostDone =
    std::function<void(std::optional<bool> isPrivate, const std::string& error, const QHostAddress& address)>;

// Looks `name` up and gives `found` its addresses (none when the lookup failed), later on the event
// loop and never once `context` is destroyed.
using HostFound = std::function<void(const QList<QHostAddress>& addresses)>;
using HostResolver = std::function<void(const QString& name, QObject* context, HostFound found)>;
// The system's resolver.
void lookUpHost(const QString& name, QObject* context, HostFound found);

// Classifies `host`: an address literal at once (done runs before this returns), a name after
// `resolve` looked it up. The first address found decides.
void classifyHost(const QString& host, QObject* context, PrivateHostDone done, const HostResolver& resolve);
// classifyHost with the system's resolver.
void isPrivateHost(const QString& host, QObject* context, PrivateHostDone done);

// How a transport learns whether a host is local: isPrivateHost, unless a test says otherwise.
using HostCheck = std::function<void(const QString& host, QObject* context, PrivateHostDone done)>;

} // namespace kelvane::net
