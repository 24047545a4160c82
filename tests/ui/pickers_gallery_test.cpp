// The pickers family in the light and the dark theme: the date picker's calendar (today ringed,
// the selection filled) and its typed entry, the time picker's dial, and the iOS-style date,
// timer and item wheels side by side. Each builds (no error box) and draws its surface in its
// theme's colours. With KELVANE_SCREENSHOT_DIR set, the frames are saved there to be looked at.
#include "pickers_fixture.h"
#include "gallery_support.h"
#include "ui/element/error_control.h"
#include "ui/items/qt_values.h"

namespace kelvane::ui {
namespace {

class PickersGallery : public testing::ThemedGallery<testing::PickersFixture> {
protected:
    void expectSurface(const std::string& id)
    {
        QQuickItem* surface = surfaceOf(id);
        ASSERT_NE(surface, nullptr);
        const QRectF r = rectOf(surface);
        EXPECT_TRUE(testing::near(pixelAt(QPointF(r.center().x(), r.top() + 12)),
                                  toQColor(*find(id)->theme().color(ColorRole::surfaceContainerHigh)), 12));
    }
};

TEST_P(PickersGallery, TheDatePickersCalendarAndTypedEntry)
{
    const std::string mode = GetParam();
    showPage(R"("d")", R"("d":{"i":"d","p":"o","t":"datepicker","c":[],"value":"2024-05-14","currentdate":"2024-05-03",
                           "lastdate":"2024-05-24"})");
    setOpen("d", true);
    finish(mode);
    expectSurface("d");
    save("pickers-date-" + mode);
    clickPart("d", "entryModeSwitch");
    finish(mode);
    save("pickers-date-input-" + mode);
}

TEST_P(PickersGallery, TheTimePickersDial)
{
    const std::string mode = GetParam();
    showPage(R"("t")", R"("t":{"i":"t","p":"o","t":"timepicker","c":[],"value":"16:25"})");
    setOpen("t", true);
    finish(mode);
    expectSurface("t");
    save("pickers-time-" + mode);
}

TEST_P(PickersGallery, TheIosStyleWheels)
{
    const std::string mode = GetParam();
    std::string rows, records;
    const char* fruits[] = {"Apple", "Banana", "Cherry", "Grape", "Mango", "Orange", "Peach"};
    for (int i = 0; i < 7; ++i) {
        const std::string id = "f" + std::to_string(i);
        rows += (i ? ",\"" : "\"") + id + "\"";
        records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"w","t":"text","c":[],"value":")" + fruits[i] + "\"}";
    }
    showPage("",
             R"("w":{"i":"w","p":"r","t":"cupertinopicker","c":[)" + rows + R"(],"selectedindex":"2","width":"160","height":"216"},
        "r":{"i":"r","p":"v","t":"row","c":["w","tp"],"spacing":"20"},
        "tp":{"i":"tp","p":"r","t":"cupertinotimerpicker","c":[],"value":"5430","width":"320","height":"216"},
        "r2":{"i":"r2","p":"v","t":"row","c":["cd","cm"],"spacing":"20"},
        "cd":{"i":"cd","p":"r2","t":"cupertinodatepicker","c":[],"value":"2024-05-14T16:25","minuteinterval":"5","height":"216"},
        "cm":{"i":"cm","p":"r2","t":"cupertinodatepicker","c":[],"value":"2024-05-14","datepickermode":"date","showdayofweek":"true","height":"216"})" +
                 records,
             R"("r","r2")");
    finish(mode);
    save("pickers-wheels-" + mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, PickersGallery, ::testing::Values("light", "dark"));

} // namespace
} // namespace kelvane::ui
