// The wheel over a point of the Advance map's 2D graph, as a tuner turns it:
// every notch steps the point, however slowly the notches come.
#include "app/pages/advance_page.h"
#include "app/pages/page_dispatcher.h"
#include "app/window/main_window.h"
#include "mapedit/tab.h"
#include "params/page_flags.h"
#include "window_driver.h"
#include "window_fixture.h"

#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

namespace {

using GraphWheel = WindowTest;

constexpr int POINT = 5;
constexpr int NOTCHES = 4;

void turnWheelUp(TTab& editor, QPoint at)
{
    QWheelEvent notch(at, editor.mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&editor, &notch);
}

// Slow notches come each after the last one's step was committed and the
// page reloaded, which lays the editor out again with the point moved away
// from the pointer.
TEST_F(GraphWheel, EveryNotchStepsThePointUnderThePointerHoweverSlowly)
{
    struct Case {
        const char* pace;
        int ticksBetween;
    };
    for (const Case& test : {Case{"60 ms apart", 1}, Case{"0.5 s apart", 9}}) {
        SCOPED_TRACE(test.pace);
        MainWindow window(services());
        window.resize(1024, 700);
        window.PageControl1().setCurrentIndex(PAGE_ADVANCE);
        window.show();
        WindowDriver driver(window, clock);
        driver.tick();
        TTab& editor = *window.pages().advancePage().editor();
        editor.ExecuteCommand(TAB_CMD_VIEW_2D);
        editor.Redraw();
        const CSheet& sheet = *editor.currentSheet();
        ASSERT_EQ(editor.graph().CurveCount, 1);
        const int row = sheet.AxisY.KeptIndex;
        const int before = sheet.Cell(POINT, row);
        const QPoint at(editor.graph().PointX[POINT], editor.graph().PointY[POINT]);
        QTest::mouseMove(&editor, at);
        ASSERT_EQ(editor.graph().HoverItem, POINT);

        for (int notch = 0; notch < NOTCHES; ++notch) {
            turnWheelUp(editor, at);
            for (int tick = 0; tick < test.ticksBetween; ++tick) {
                driver.tick();
            }
        }
        for (int tick = 0; tick < 10; ++tick) {
            driver.tick();
        }
        EXPECT_EQ(editor.currentSheet()->Cell(POINT, row), before + NOTCHES);
        EXPECT_EQ(editor.graph().HoverItem, POINT) << "the stepped point stays under the wheel";
    }
}

} // namespace
