#include "app/main_status_bar.h"
#include "app/main_window.h"
#include "app/pages/advance_page.h"
#include "app/pages/page_dispatcher.h"
#include "mapedit/tab.h"
#include "params/page_flags.h"

#include "window_fixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

using MainWindowTest = WindowTest;

TEST_F(MainWindowTest, OpensTitledWithTheProductAndCloses)
{
    MainWindow window(services());
    window.show();
    EXPECT_TRUE(window.windowTitle().contains("VEXA4"));

    QTimer::singleShot(0, &window, &QWidget::close);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
}

// The 3D graph's help reaches the status bar as its status part alone: no
// "|" and not the tooltip part before it.
TEST_F(MainWindowTest, The3DHelpReachesTheStatusBarAsItsStatusPart)
{
    MainWindow window(services());
    window.PageControl1().setCurrentIndex(PAGE_ADVANCE);
    window.show();
    TTab& editor = *window.pages().advancePage().editor();
    const PixelBox& view3D = editor.Buttons[TAB_CMD_VIEW_3D].Rect;
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier,
                      QPoint((view3D.Left + view3D.Right) / 2, (view3D.Top + view3D.Bottom) / 2));
    ASSERT_EQ(editor.view(), TAB_VIEW_3D);
    editor.Redraw();
    QTest::mouseMove(&editor, QPoint(editor.width() - 150, editor.height() / 2));
    const QString hint = window.StatusBar1().panelText(MainStatusBar::PANEL_HINT);
    EXPECT_TRUE(hint.startsWith("Rotate: drag mouse")) << hint.toStdString();
    EXPECT_FALSE(hint.contains('|')) << hint.toStdString();
    EXPECT_EQ(hint.count("Rotate:"), 1) << hint.toStdString();
    EXPECT_EQ(editor.toolTip().count("Rotate:"), 1);
}

} // namespace
