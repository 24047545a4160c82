/*
 * Decides whether a host is private. An address literal is classified at once, by IPv6 loopback or
 * link-local or by a table of IPv4 ranges, while a name goes to a resolver and the first address
 * it yields decides. classifyHost takes the resolver as a parameter; isPrivateHost passes
 * lookUpHost, which turns a failed lookup into an empty list.
 */
#include "net/private_host.h"

#include <QHostInfo>

#include <array>
#include <cstdint>

namespace kelvane::net {
namespace {

struct Ipv4Net {
    std::uint32_t net;
    std::uint32_t mask;
};
// Tried in this order.
constexpr std::array<Ipv4Net, 4> kPrivateIpv4Nets = {{
    {0x7F000000, 0xFF000000}, // 127.0.0.0/8
    {0xC0A80000, 0xFFFF0000}, // 192.168.0.0/16
    {0xAC100000, 0xFFF00000}, // 172.16.0.0/12
    {0x0A000000, 0xFF000000}, // 10.0.0.0/8
}};

} // namespace

bool isPrivateAddress(const QHostAddress& address)
{
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        return address.isLoopback() || address.isLinkLocal();
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    const std::uint32_t n = address.toIPv4Address();
    for (const auto& [net, mask] : kPrivateIpv4Nets)
        if ((n & mask) == net)
            return true;
    return false;
}

void lookUpHost(const QString& name, QObject* context, HostFound found)
{
    QHostInfo::lookupHost(name, context, [found = std::move(found)](const QHostInfo& info) {
        found(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>{});
    });
}

void classifyHost(const QString& host, QObject* context, PrivateHostDone done, const HostResolver& resolve)
{
    // Brackets come with IPv6 literals taken from URLs.
    QString bare = host;
    if (bare.startsWith(u'[') && bare.endsWith(u']'))
        bare = bare.mid(1, bare.size() - 2);
    if (QHostAddress literal; literal.setAddress(bare)) {
        done(isPrivateAddress(literal), {}, literal);
        return;
    }
    resolve(bare, context, [host, done = std::move(done)](const QList<QHostAddress>& addresses) {
        if (addresses.isEmpty()) {
            done(std::nullopt, "Cannot resolve host: " + host.toStdString(), {});
            return;
        }
        // Only the first address counts; later ones are neither classified nor handed on.
        done(isPrivateAddress(addresses.first()), {}, addresses.first());
    });
}

void isPrivateHost(const QString& host, QObject* context, PrivateHostDone done)
{
    classifyHost(host, context, std::move(done), lookUpHost);
}

} // namespace kelvane::net
