/*
 * Drives the whole main window offscreen-style through real widgets and measures what the user
 * would see: caption widths against button widths, and grabbed images of a widget with and without
 * the focus. Each test builds its own window from the fixture's services and lets pending events
 * run before it measures or grabs, since layout and focus changes reach the screen through the
 * event loop. The focus tests compare two pictures of the same widget, so nothing but the focus
 * may change between the grabs.
 */
#include "app/window/main_window.h"
#include "common/language_text.h"
#include "params/page_flags.h"
#include "params/undo_ring.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using MainWindowPolish = WindowTest;

TEST_F(MainWindowPolish, DeviceButtonsLeaveRoomAroundTheirCaptionInEveryLanguage)
{
    MainWindow window(services());
    window.show();
    for (const int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
        window.ChooseLanguage(language);
        QCoreApplication::processEvents();
        const MainToolBar& tools = window.toolBar();
        for (QPushButton* button : {tools.ButtonRead, tools.ButtonVerify, tools.ButtonProgram}) {
            // The ampersand marks the shortcut letter and is not drawn as such, so it is taken out
            // before measuring; text() returns a copy, which leaves the button's own caption
            // alone.
            const int caption =
                button->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&')));
            EXPECT_GE(button->width() - caption, 20)
                << "language " << language << ": " << button->text().toStdString();
        }
    }
}

// A control that takes the focus but looks the same with and without it
// leaves the user lost after a Tab.
TEST_F(MainWindowPolish, EveryTabStopShowsItsFocus)
{
    MainWindow window(services());
    window.resize(1024, 700);
    window.show();
    // Without an active window focusWidget() can be null, and the walk below would have no start.
    QApplication::setActiveWindow(&window);
    window.PageControl1().setCurrentIndex(PAGE_MISC);
    window.findChild<QWidget*>("EditLimiter")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    QWidget* focused = first;
    int stops = 0;
    do {
        const QImage withFocus = focused->grab().toImage();
        focused->clearFocus();
        QCoreApplication::processEvents();
        const QImage withoutFocus = focused->grab().toImage();
        EXPECT_NE(withFocus, withoutFocus)
            << focused->metaObject()->className() << " '" << focused->objectName().toStdString()
            << "' in '" << focused->parentWidget()->objectName().toStdString() << "'";
        // The focus was cleared for the second picture; it goes back first so that Tab moves on
        // from this widget.
        focused->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
    } while (focused != first && ++stops < 100);
    // The count rises only while the walk has not come round: a ring of 5 stops ends with 4, and
    // 100 means that the first widget was never reached again.
    EXPECT_LT(stops, 100) << "Tab comes round";
    window.close();
}

// After Undo the focus sits on "program after change". Ticked or not, the
// box shows it: along its top edge, where no text is, many pixels are
// clearly darker with the focus than without, also on the ticked box's red.
TEST_F(MainWindowPolish, ProgramAfterChangeShowsTheFocusUndoGivesIt)
{
    MainWindow window(services());
    ShowActiveAtDefaultSize(window);
    window.PageControl1().setCurrentIndex(PAGE_MISC);
    QCheckBox& box = *window.toolBar().CheckBoxProgHned;
    auto& limiter = *window.findChild<QAbstractSpinBox*>(QStringLiteral("EditLimiter"));
    for (const bool ticked : {true, false}) {
        box.setChecked(ticked);
        limiter.setFocus();
        limiter.selectAll();
        QTest::keyClicks(&limiter, ticked ? QStringLiteral("9000") : QStringLiteral("9500"));
        QTest::keyClick(&limiter, Qt::Key_Return);
        ASSERT_TRUE(window.undoRing().canUndo());
        QTest::mouseClick(window.findChild<QAbstractButton*>(QStringLiteral("SpeedButtonZpet")),
                          Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), &box) << "ticked " << ticked;
        const QImage focused = box.grab().toImage();
        box.clearFocus();
        QCoreApplication::processEvents();
        const QImage plain = box.grab().toImage();

        constexpr int CLEARLY_DARKER = 50;
        int marked = 0;
        for (int x = 0; x < plain.width(); ++x) {
            // A plain grey of 200 counts as marked when the focused one is below 150: 140 does,
            // 160 does not.
            marked +=
                qGray(focused.pixel(x, 0)) + CLEARLY_DARKER < qGray(plain.pixel(x, 0)) ? 1 : 0;
        }
        EXPECT_GT(marked, plain.width() / 4) << "ticked " << ticked;
    }
}

} // namespace
