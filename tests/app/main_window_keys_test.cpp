#include "app/main_window.h"

#include "support/fake_file_dialogs.h"
#include "support/fake_message_boxes.h"
#include "support/fake_url_opener.h"
#include "window_fixture.h"

#include <QTest>
#include <QToolButton>

namespace {

using MainWindowKeys = WindowTest;

// The window on screen and active, so that its shortcut keys work.
void showActive(MainWindow& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST_F(MainWindowKeys, FileKeysOpenTheirDialogsAndTheProgramFolderVariantsStartAtDataIgn)
{
    FakeFileDialogs dialogs;
    MainWindow window(services());
    showActive(window);
    struct Case {
        QKeySequence key;
        FakeFileDialogs::Kind kind;
        bool atDataIgn;
    };
    const Case cases[] = {
        {QKeySequence(Qt::Key_F3), FakeFileDialogs::Kind::Open, false},
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), FakeFileDialogs::Kind::Open, false},
        {QKeySequence(Qt::Key_F2), FakeFileDialogs::Kind::Save, false},
        {QKeySequence(Qt::CTRL | Qt::Key_F3), FakeFileDialogs::Kind::Open, true},
        {QKeySequence(Qt::CTRL | Qt::Key_F2), FakeFileDialogs::Kind::Save, true},
    };
    for (const Case& c : cases) {
        const std::size_t before = dialogs.shown.size();
        QTest::keySequence(&window, c.key);
        ASSERT_EQ(dialogs.shown.size(), before + 1) << c.key.toString().toStdString();
        EXPECT_EQ(dialogs.shown.back().kind, c.kind) << c.key.toString().toStdString();
        if (c.atDataIgn) {
            EXPECT_EQ(dialogs.shown.back().request.fileName, "data.ign");
        }
    }
}

TEST_F(MainWindowKeys, CtrlClickOnOpenStartsAtDataIgnAndAPlainClickWhereTheDialogWas)
{
    FakeFileDialogs dialogs;
    MainWindow window(services());
    showActive(window);
    QToolButton* open = window.findChild<QToolButton*>("SpeedButtonOpen");

    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].request.fileName, "data.ign");

    QTest::mouseClick(open, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].request.fileName, "data.ign");
}

TEST_F(MainWindowKeys, NewAndManualKeys)
{
    FakeMessageBoxes boxes;
    FakeUrlOpener browser;
    MainWindow window(services());
    showActive(window);

    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_N));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Do you want default setting?");

    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_EQ(browser.opened.size(), 1u);
}

} // namespace
