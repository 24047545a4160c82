// The file picker with the real dialog: Qt Quick's own file dialog on an X display (no desktop
// portal there), driven by the keyboard as a user would: open, type the file's path, confirm.

#include "ui_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

namespace kelvane::ui::testing {
namespace {

class RealFileDialog : public UiFixture {};

// The first item below `item` with `objectName`, visible ones only.
QQuickItem* findNamed(QQuickItem* item, const QString& objectName)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findNamed(child, objectName))
            return found;
    return nullptr;
}

TEST_F(RealFileDialog, APathTypedIntoTheDialogIsPicked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("twelve bytes");
    }
    show(R"("off")", R"("off":{"i":"off","p":"page","t":"offstage","c":["fp"]},
        "fp":{"i":"fp","p":"off","t":"filepicker","c":[]})");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    update("fp", R"("state":"pickFiles","initialdirectory":")" + dir.path().toStdString() + "\"");
    // Qt's own dialog opens inside the window: its list of the folder's files shows.
    ASSERT_TRUE(waitFor([&] { return findNamed(window.contentItem(), "fileDialogListView"); }));
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The path bar turns into a text field (Ctrl+L), which takes the keys once it has focus.
    auto editingPath = [&] {
        QQuickItem* focused = window.activeFocusItem();
        return focused && focused->inherits("QQuickTextInput");
    };
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(editingPath));
    for (const QChar ch : path)
        QTest::keyClick(&window, ch.toLatin1());
    // Enter in the field chooses the file and closes the field; where that does not accept the
    // dialog too, Enter again presses its default button (Open).
    QTest::keyClick(&window, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !backend.events.empty() || !editingPath(); }));
    if (backend.events.empty())
        QTest::keyClick(&window, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !backend.events.empty(); }));
    ASSERT_EQ(backend.events[0].name, "result");
    EXPECT_EQ(nlohmann::json::parse(*backend.events[0].data),
              nlohmann::json::parse(R"({"path":null,"files":[{"id":0,"name":"notes.txt","path":")" +
                                    path.toStdString() + R"(","size":12}]})"));
}

} // namespace
} // namespace kelvane::ui::testing
