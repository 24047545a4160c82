// Images: the source each kind of src chooses, what gets drawn, the error boxes and the error
// content, with URLs served by a real local HTTP server.
#include "core/store/actions.h"
#include "display_fixture.h"
#include "http_server.h"
#include "ui/controls/display/circle_avatar_control.h"
#include "ui/controls/display/image_control.h"
#include "ui/items/picture_item.h"
#include "ui/items/qt_values.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace kelvane::ui {
namespace {

// A solid PNG in memory; its default size of 20 × 10 is the size the tests later expect a picture
// to take when no width or height is given.
QByteArray png(QColor color, QSize size = {20, 10})
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Same 20 × 10 size as png(), so vector and raster sources lay out alike.
QByteArray svg(const char* fill)
{
    return QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)") +
           R"(<rect width="20" height="10" fill=")" + fill + R"("/></svg>)";
}

// A JSON string literal of `text` (quotes escaped).
std::string jsonText(const QByteArray& text)
{
    // Only double quotes are escaped, which is enough for the SVG text svg() builds.
    return QString::fromUtf8(text).replace('"', "\\\"").toStdString();
}

class Images : public testing::DisplayFixture {
protected:
    // Files go into the temporary directory and onto the server before the page loads. The
    // directory is passed with the page URL, and the relative asset sources resolve against it.
    Images()
    {
        // QFile does not create missing directories, so pics must exist before the writes into it.
        QDir(dir.path()).mkpath("pics");
        write("red.png", png(Qt::red));
        write("pics/blue.png", png(Qt::blue));
        write("pics/green.svg", svg("#00ff00"));
        server.files["/web/yellow.png"] = png(Qt::yellow);
        server.files["/web/magenta.svg"] = svg("#ff00ff");
        store.dispatch(PageLoadAction{"http://127.0.0.1/app", dir.path().toStdString()});
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        // In a void helper, ASSERT only leaves write(), not the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The dynamic_cast gives null for a non-image control, and callers dereference the result
    // directly.
    [[nodiscard]] ImageControl* image(const std::string& id) const { return dynamic_cast<ImageControl*>(find(id)); }
    bool waitLoaded(const std::string& id)
    {
        // File and URL sources can still be loading after showInView, so tests poll until the
        // state moves on before reading showing().
        return waitFor([&] { return image(id)->showing() != ImageControl::Showing::loading; });
    }

    QTemporaryDir dir;
    HttpServer server;
};

TEST_F(Images, EachKindOfSourceIsReadAndDrawn)
{
    struct Case {
        const char* what;
        std::string attributes;
        QColor drawn;
    };
    const std::vector<Case> cases = {
        {"a file path", "\"src\":\"" + dir.filePath("red.png").toStdString() + "\"", Qt::red},
        {"a raster asset", R"("src":"pics/blue.png")", Qt::blue},
        {"an asset with a leading separator", R"("src":"/pics/blue.png")", Qt::blue},
        {"an SVG asset", R"("src":"pics/green.svg")", QColor(0, 255, 0)},
        {"a raster URL", "\"src\":\"" + server.url("/web/yellow.png") + "\"", Qt::yellow},
        {"an SVG URL", "\"src\":\"" + server.url("/web/magenta.svg") + "\"", Qt::magenta},
        {"Base64 PNG", "\"srcbase64\":\"" + png(Qt::cyan).toBase64().toStdString() + "\"", Qt::cyan},
        {"Base64 SVG", "\"srcbase64\":\"" + svg("#808000").toBase64().toStdString() + "\"", QColor(0x80, 0x80, 0)},
        {"inline SVG text", "\"src\":\"" + jsonText(svg("#000080")) + "\"", QColor(0, 0, 0x80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reuses the id img, so the previous page is reset first.
        page.reset();
        showInView(R"("img")", R"("img":{"i":"img","p":"v","t":"image","c":[],)" + c.attributes + "}");
        ASSERT_TRUE(waitLoaded("img"));
        ASSERT_EQ(image("img")->showing(), ImageControl::Showing::picture)
            << image("img")->errorMessage().toStdString();
        // No width or height is given, so the picture keeps its 20 × 10 pixels.
        EXPECT_EQ(sceneRect("img").size(), QSizeF(20, 10)) << "the picture's own size";
        EXPECT_TRUE(testing::near(pixelAt(sceneRect("img").center()), c.drawn));
    }
    // Paths, assets, Base64 and inline SVG never touch HTTP, so only the two URL cases count.
    EXPECT_EQ(server.requests, 2) << "only the two URLs went to the network";
}

TEST_F(Images, MissingAndUndecodableSourcesShowTheirErrorBoxes)
{
    showInView(R"("none","bad")", R"("none":{"i":"none","p":"v","t":"image","c":[]},
        "bad":{"i":"bad","p":"v","t":"image","c":[],"srcbase64":"not base64!"})");
    EXPECT_EQ(image("none")->showing(), ImageControl::Showing::errorBox);
    EXPECT_EQ(image("none")->errorMessage(), "Image must have either \"src\" or \"src_base64\" specified.");
    EXPECT_EQ(image("bad")->showing(), ImageControl::Showing::errorBox);
    EXPECT_TRUE(image("bad")->errorMessage().startsWith("Error decoding base64: "));
    // The box is drawn: the error box's red.
    EXPECT_TRUE(testing::near(pixelAt(sceneRect("none").topLeft() + QPointF(2, 2)), QColor(0xF4, 0x43, 0x36)));

    // A source arrives: the picture replaces the box.
    update("none", "\"srcbase64\":\"" + png(Qt::blue).toBase64().toStdString() + "\"");
    // No wait is needed: Base64 is decoded by the time update returns.
    EXPECT_EQ(image("none")->showing(), ImageControl::Showing::picture);
    EXPECT_TRUE(testing::near(pixelAt(sceneRect("none").center()), Qt::blue));
}

TEST_F(Images, AFailedLoadShowsTheErrorContentChild)
{
    // file points at a missing path and has two children; only the one with n error_content is
    // used. web hits a URL the server does not serve. bare fails the same way with no error
    // content.
    showInView(R"("file","web","bare")", R"("file":{"i":"file","p":"v","t":"image","c":["other","ec"],
            "src":"/no/such/file.png"},
        "other":{"i":"other","p":"file","t":"text","c":[],"value":"not this"},
        "ec":{"i":"ec","p":"file","t":"text","c":[],"n":"error_content","value":"broken"},
        "web":{"i":"web","p":"v","t":"image","c":["ec2"],"src":")" + server.url("/web/gone.png") + R"("},
        "ec2":{"i":"ec2","p":"web","t":"text","c":[],"n":"error_content","value":"gone"},
        "bare":{"i":"bare","p":"v","t":"image","c":[],"src":")" + server.url("/web/gone.png") + R"("})");
    for (const char* id : {"file", "web", "bare"})
        ASSERT_TRUE(waitLoaded(id)) << id;
    EXPECT_EQ(image("file")->showing(), ImageControl::Showing::errorContent);
    // After the failure the error_content child is the control's only child; "other" is no longer
    // among them.
    ASSERT_EQ(find("file")->children().size(), 1u);
    EXPECT_EQ(find("file")->children().front()->id(), "ec");
    EXPECT_GT(sceneRect("ec").width(), 0);
    EXPECT_EQ(image("web")->showing(), ImageControl::Showing::errorContent);
    EXPECT_EQ(image("bare")->showing(), ImageControl::Showing::nothing) << "no error content: nothing";
}

TEST_F(Images, SizeFitTintAndCorners)
{
    const std::string blue = png(Qt::blue).toBase64().toStdString();
    showInView(R"("img")", R"("img":{"i":"img","p":"v","t":"image","c":[],"srcbase64":")" + blue +
                               R"(","width":"100","fit":"fill","color":"red","borderradius":"20"})");
    // Width 100 with a 20 × 10 picture gives height 100 × 10 / 20 = 50.
    EXPECT_EQ(sceneRect("img").size(), QSizeF(100, 50)) << "the height follows the picture's shape";
    const QRectF r = sceneRect("img");
    EXPECT_TRUE(testing::near(pixelAt(r.center()), QColor(0xF4, 0x43, 0x36))) << "tinted source-in with Material red";
    // Pixel (1, 1) lies outside the 20-pixel corner arc, so the surface shows there.
    EXPECT_EQ(pixelAt(r.topLeft() + QPointF(1, 1)).rgb(),
              toQColor(*find("img")->theme().color(ColorRole::surface)).rgb())
        << "clipped corner";

    // Null values clear the tint, radius and fit set before.
    update("img", R"("color":null,"borderradius":null,"fit":"contain","height":"50","width":"50")");
    EXPECT_EQ(sceneRect("img").size(), QSizeF(50, 50));
    // contain scales 20 × 10 by min(50/20, 50/10) = 2.5 to 50 × 25, centred: y = (50 − 25) / 2 =
    // 12.5.
    const QRectF drawn = image("img")->pictureItem()->fittedRect({20, 10}, {50, 50}, BoxFit::contain, {});
    EXPECT_EQ(drawn, QRectF(0, 12.5, 50, 25));
    EXPECT_TRUE(testing::near(pixelAt(sceneRect("img").center()), Qt::blue));
}

TEST_F(Images, AvatarsDrawEachPictureFromItsOwnSourceAndReportFailures)
{
    // a has radius 30, giving 60 × 60. b gives no radius and lays out at 40 × 40. b's foreground
    // URL is not served.
    showInView(R"("a","b")", R"("a":{"i":"a","p":"v","t":"circleavatar","c":[],"radius":"30",
            "backgroundimagesrc":"pics/blue.png","foregroundimagesrc":")" + server.url("/web/yellow.png") + R"("},
        "b":{"i":"b","p":"v","t":"circleavatar","c":[],"foregroundimagesrc":")" + server.url("/web/gone.png") + R"("})");
    auto* a = dynamic_cast<CircleAvatarControl*>(find("a"));
    // One picture comes from an asset and one from the network, so both are polled for.
    ASSERT_TRUE(waitFor([&] { return !a->foregroundPicture()->picture().isNull() &&
                                     !a->backgroundPicture()->picture().isNull(); }));
    // The top-left raster pixel proves each picture came from its own source.
    EXPECT_EQ(a->backgroundPicture()->picture().raster.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(a->foregroundPicture()->picture().raster.pixelColor(0, 0), QColor(Qt::yellow));
    const QRectF ra = sceneRect("a");
    EXPECT_EQ(ra.size(), QSizeF(60, 60));
    EXPECT_TRUE(testing::near(pixelAt(ra.center()), Qt::yellow)) << "the foreground is on top";
    EXPECT_EQ(pixelAt(ra.topLeft() + QPointF(2, 2)).rgb(), toQColor(*find("a")->theme().color(ColorRole::surface)).rgb())
        << "outside the circle";

    ASSERT_TRUE(waitFor([&] { return !backend.events.empty(); }));
    // The failed foreground sends exactly one event naming which picture failed.
    EXPECT_EQ(backend.events, (std::vector<testing::SentEvent>{{"b", "imageError", "foreground"}}));
    EXPECT_EQ(sceneRect("b").size(), QSizeF(40, 40));
    // With no foreground, b's centre shows the primaryContainer fill.
    EXPECT_TRUE(testing::near(pixelAt(sceneRect("b").center()),
                              toQColor(*find("b")->theme().color(ColorRole::primaryContainer))));
}

} // namespace
} // namespace kelvane::ui
