// The page's fonts: from a file or an address, once per family and source, a failed fetch logged.
#include "http_server.h"
#include "page_fixture.h"

#include "ui/page/font_loader.h"

#include <QFile>
#include <QFontInfo>

namespace kelvane::ui {
namespace {

constexpr const char* kMathFont = "/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf";

class PageFonts : public testing::PageFixture {};

TEST_F(PageFonts, LoadsFromAddressesAndFilesOnceAndLogsAFailedFetch)
{
    HttpServer server;
    QFile file(kMathFont);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    server.files["/brand.ttf"] = file.readAll();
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
