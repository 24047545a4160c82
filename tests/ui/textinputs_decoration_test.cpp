// The input decoration on a real text field: the border and fill a field shows in each state
// (Material 3's roles from the theme, light and dark, the error roles, explicit colours winning),
// the floating label and the hint, the counter placeholders, slot children in place of texts,
// and bad values falling back to their defaults.
#include "textinputs_fixture.h"
#include "ui/controls/textinputs/text_field_control.h"
#include "ui/items/qt_values.h"
#include "ui/style/theme_object.h"

namespace kelvane::ui {
namespace {

class Decoration : public testing::TextInputsFixture {
protected:
    // Activating the window first means the focus requests and key clicks in these tests land on
    // an active window.
    void SetUp() override { window.requestActivate(); }
    // The cast gives null when the control under that id is not a TextFieldControl; callers
    // dereference the result, so they expect a Material field.
    TextFieldControl* textField(const std::string& id = "f") const { return dynamic_cast<TextFieldControl*>(find(id)); }
    const InputDecoration& shownDecoration() const { return textField()->shownDecoration(); }
    // Goes through the theme's QColor as an rgba value into Color, the type the decoration holds,
    // so expected and shown colours compare as exact ARGB values in whatever mode is active.
    Color role(ColorRole r) const { return Color::fromArgb(find("f")->themeObject()->role(r).rgba()); }
    // The visual item of the decoration; tests look up its named children ("label", "support") and
    // read its properties from here.
    QQuickItem* piece() const { return textField()->decoration()->item(); }
};

// One row per border state, checked in both light and dark mode; name becomes the generated test
// name.
struct SideCase {
    const char* name;
    const char* attrs;
    bool focused;
    ColorRole role;       // the colour's role, unless `explicitColor`
    // When set, this hex text is parsed by QColor and is expected instead of the role's colour.
    const char* explicitColor;
    double width;
};

// For example, OutlineFocused expects the primary role at width 2, and
// FocusedFallsBackToTheOwnColour expects the plain bordercolor while focused, but at the focused
// width 2. The unparsable "thick" in the last case gives width 1.
const SideCase kSideCases[] = {
    {"OutlineAtRest", "", false, ColorRole::outline, nullptr, 1},
    {"OutlineFocused", "", true, ColorRole::primary, nullptr, 2},
    {"UnderlineAtRest", R"("border":"underline")", false, ColorRole::onSurfaceVariant, nullptr, 1},
    {"InError", R"("errortext":"Required")", false, ColorRole::error, nullptr, 1},
    {"InErrorFocused", R"("errortext":"Required")", true, ColorRole::error, nullptr, 2},
    {"OwnColourAndWidth", R"("bordercolor":"#00ff00","borderwidth":"3")", false, ColorRole::outline, "#00ff00", 3},
    {"FocusedFallsBackToTheOwnColour", R"("bordercolor":"#00ff00")", true, ColorRole::outline, "#00ff00", 2},
    {"OwnFocusedColourAndWidth", R"("focusedbordercolor":"#0000ff","focusedborderwidth":"4")", true, ColorRole::outline,
     "#0000ff", 4},
    {"MalformedWidthTakesTheDefault", R"("borderwidth":"thick")", false, ColorRole::outline, nullptr, 1},
};

class DecorationSides : public Decoration, public ::testing::WithParamInterface<SideCase> {};

TEST_P(DecorationSides, TheBorderFollowsTheStateAndTheTheme)
{
    const SideCase& c = GetParam();
    // Each case runs in light, then dark mode, and role() is read after the switch, so the
    // expected colour follows the mode rather than a fixed value.
    for (const char* mode : {"light", "dark"}) {
        // The page is built afresh on each pass; page.reset() below tears it down so the dark pass
        // does not reuse the light one.
        showField("textfield", c.attrs);
        update("page", std::string(R"("thememode":")") + mode + "\"");
        // Colours are read only after the theme change has finished; reading earlier could still
        // see the old mode.
        finishThemeChange();
        if (c.focused)
            focusField();
        const InputDecoration& d = shownDecoration();
        // The explicit colour goes QColor → rgba → Color, the same path role() uses, so both
        // branches compare in one format.
        const Color expected = c.explicitColor ? Color::fromArgb(QColor(c.explicitColor).rgba()) : role(c.role);
        EXPECT_EQ(d.side.color, expected) << mode;
        EXPECT_DOUBLE_EQ(d.side.width, c.width) << mode;
        // Checks that the colour also reached the QML item's borderColor, not only the computed
        // decoration.
        EXPECT_EQ(piece()->property("borderColor").value<QColor>(), toQColor(expected)) << mode;
        page.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(States, DecorationSides, ::testing::ValuesIn(kSideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads the outline of the shown decoration before and after the switch without using role(), so a
// fixed colour in both modes fails.
TEST_F(Decoration, DarkAndLightOutlinesDiffer)
{
    showField("textfield", "");
    const Color light = shownDecoration().side.color;
    update("page", R"("thememode":"dark")");
    finishThemeChange();
    EXPECT_NE(shownDecoration().side.color, light) << "the outline follows the theme, not black";
}

// The checks run in this order: the filled role at rest, then bgcolor while unfocused, then
// focusedbgcolor once focused, and finally fillcolor, which wins even while focused.
TEST_F(Decoration, TheFillComesFromFillColourFocusedBgcolorOrBgcolorOrTheFilledRole)
{
    showField("textfield", R"("filled":"true")");
    EXPECT_EQ(shownDecoration().fill, role(ColorRole::surfaceContainerHighest));
    update("f", R"("bgcolor":"#ff0000","focusedbgcolor":"#00ff00")");
    // "#ff0000" has no alpha, so QColor makes it opaque: 0xFFFF0000.
    EXPECT_EQ(shownDecoration().fill, Color::fromArgb(0xFFFF0000));
    focusField();
    EXPECT_EQ(shownDecoration().fill, Color::fromArgb(0xFF00FF00));
    update("f", R"("fillcolor":"#0000ff")");
    EXPECT_EQ(shownDecoration().fill, Color::fromArgb(0xFF0000FF));
}

TEST_F(Decoration, TheLabelFloatsOnceFocusedOrFilledAndTheHintShowsOnlyWhileEmpty)
{
    showField("textfield", R"("label":"Name","hinttext":"Your name")");
    EXPECT_FALSE(shownDecoration().labelFloats);
    // With a label resting in the empty field, the hint stays hidden until focus floats the label.
    EXPECT_FALSE(shownDecoration().hintShown) << "the resting label covers the hint";
    EXPECT_EQ(shownDecoration().labelColor, role(ColorRole::onSurfaceVariant));
    focusField();
    EXPECT_TRUE(shownDecoration().labelFloats);
    EXPECT_TRUE(shownDecoration().hintShown);
    EXPECT_EQ(shownDecoration().labelColor, role(ColorRole::primary));
    type("a");
    EXPECT_FALSE(shownDecoration().hintShown);
    // After the blur request the label still floats, because the text "a" is not empty.
    update("f", R"("blur":"1")");
    EXPECT_TRUE(shownDecoration().labelFloats) << "text keeps it up";
    // The label moves up and shrinks: it sits above the input once floating.
    auto* label = piece()->findChild<QQuickItem*>("label");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
}

TEST_F(Decoration, ErrorReplacesHelperAndTakesTheErrorColour)
{
    showField("textfield", R"("helpertext":"Letters only","label":"Name")");
    // The same support item is reused: its text switches from the helper to the error rather than
    // a second item appearing.
    auto* support = piece()->findChild<QQuickItem*>("support");
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->property("text").toString(), "Letters only");
    EXPECT_EQ(shownDecoration().supportColor, role(ColorRole::onSurfaceVariant));
    update("f", R"("errortext":"Too short")");
    EXPECT_EQ(support->property("text").toString(), "Too short");
    EXPECT_EQ(shownDecoration().supportColor, role(ColorRole::error));
    EXPECT_EQ(shownDecoration().labelColor, role(ColorRole::error));
    // The caret takes the error colour too.
    EXPECT_EQ(field()->editor()->property("caretColor").value<QColor>(), toQColor(role(ColorRole::error)));
}

TEST_F(Decoration, DisabledContentIsFadedAndTheFieldTakesNoInput)
{
    showField("textfield", R"("label":"Name","disabled":"true")");
    // Disabled content is onSurface faded to 38% for the label and 12% for the border.
    EXPECT_EQ(shownDecoration().labelColor, role(ColorRole::onSurface).withOpacity(0.38));
    EXPECT_EQ(shownDecoration().side.color, role(ColorRole::onSurface).withOpacity(0.12));
    // Focusing by click has no effect on a disabled field: the editor never gets active focus.
    focusField();
    EXPECT_FALSE(field()->editor()->hasActiveFocus());
}

TEST_F(Decoration, SlotChildrenTakeThePlaceOfTheirTexts)
{
    // The children's "n" names the slot they fill (label, prefix, suffix_icon). Each filled slot
    // empties the matching text entry of the decoration.
    showField("textfield", R"("label":"Text label","prefixtext":"$","suffixicon":"search")", R"("l","p","s")",
              R"(,"l":{"i":"l","p":"f","t":"text","c":[],"n":"label","value":"Child label"},
                 "p":{"i":"p","p":"f","t":"icon","c":[],"n":"prefix","name":"euro"},
                 "s":{"i":"s","p":"f","t":"icon","c":[],"n":"suffix_icon","name":"close"})");
    const InputDecoration& d = shownDecoration();
    EXPECT_EQ(d.label, "") << "the child shows instead";
    EXPECT_EQ(d.prefixText, "");
    EXPECT_FALSE(d.suffixIcon.has_value());
    for (const char* id : {"l", "p", "s"}) {
        QQuickItem* item = find(id)->item();
        EXPECT_TRUE(item->isVisible()) << id;
        EXPECT_GT(item->width(), 0) << id;
        // Placed inside the decoration, not in its hidden stash.
        const QRectF inside = piece()->mapRectFromScene(sceneRect(id));
        // The 20 px margin on every side allows a child placed just outside the decoration's box;
        // anything farther away, such as in the hidden stash, fails.
        EXPECT_TRUE(QRectF(QPointF(-20, -20), piece()->size() + QSizeF(40, 40)).contains(inside)) << id;
    }
    // A child that goes gives the text back.
    receive(R"({"action":"removeControl","payload":{"ids":["l"]}})");
    settle();
    EXPECT_EQ(shownDecoration().label, "Text label");
}

TEST_F(Decoration, DenseCollapsedAndContentPaddingChangeTheContainer)
{
    showField("textfield", "");
    const double regular = find("f")->item()->height();
    // 56 is the regular height and dense gives 48. The padding of 30 top and bottom must exceed
    // 56, and collapsed must fall below 48.
    EXPECT_DOUBLE_EQ(regular, 56);
    update("f", R"("dense":"true")");
    EXPECT_DOUBLE_EQ(find("f")->item()->height(), 48);
    // dense is cleared in the same update, so the padded height is compared against the regular
    // 56.
    update("f", R"("dense":null,"contentpadding":"{\"l\":8,\"t\":30,\"r\":8,\"b\":30}")");
    EXPECT_GT(find("f")->item()->height(), regular);
    update("f", R"("contentpadding":null,"collapsed":"true")");
    EXPECT_LT(find("f")->item()->height(), 48);
}

} // namespace
} // namespace kelvane::ui
