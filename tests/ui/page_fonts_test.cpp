// The page's fonts: from a file or an address, once per family and source, a failed fetch logged.
#include "page_fixture.h"

#include "page/font_loader.h"

#include <QFile>
#include <QFontInfo>
#include <QTcpServer>
#include <QTcpSocket>

namespace kelvane::ui {
namespace {

constexpr const char* kMathFont = "/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf";

// Serves one font at /brand.ttf; any other path is a 404.
class FontServer : public QObject {
public:
    QByteArray font;
    int requests = 0;

    FontServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    [[nodiscard]] std::string url(const char* path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + path;
    }

private:
    void answer(QTcpSocket* socket)
    {
        const QByteArray request = socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        ++requests;
        const bool found = request.split(' ').value(1) == "/brand.ttf";
        const QByteArray body = found ? font : QByteArray("missing");
        socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") + QByteArray("Content-Length: ") +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    QTcpServer m_server;
};

class PageFonts : public testing::PageFixture {};

TEST_F(PageFonts, LoadsFromAddressesAndFilesOnceAndLogsAFailedFetch)
{
    FontServer server;
    QFile file(kMathFont);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    server.font = file.readAll();
    const std::string brand = server.url("/brand.ttf"), gone = server.url("/gone.ttf");
    showPage(R"("v1")", R"("v1":{"i":"v1","p":"page","t":"view"})");

    ::testing::internal::CaptureStderr();
    const nlohmann::json fonts = {{"PageBrand", brand}, {"PageGone", gone}, {"PageLocal", kMathFont}};
    update("page", "\"fonts\":" + nlohmann::json(fonts.dump()).dump());
    EXPECT_TRUE(isFontRegistered("PageLocal", kMathFont));
    EXPECT_EQ(QFontInfo(QFont("PageLocal")).family(), "DejaVu Math TeX Gyre");
    ASSERT_TRUE(waitFor([&] { return server.requests == 2; }));
    waitFor([] { return false; }, 200); // the replies are read; font look-ups are cached, so ask only after
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(QFontInfo(QFont("PageBrand")).family(), "DejaVu Math TeX Gyre");
    EXPECT_NE(logged.find("Failed to load font " + gone), std::string::npos) << logged;

    update("page", R"("title":"again")");
    waitFor([] { return false; }, 100);
    EXPECT_EQ(server.requests, 2) << "each family and source is fetched once";
}

} // namespace
} // namespace kelvane::ui
