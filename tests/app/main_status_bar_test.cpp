/*
 * Puts the status bar into a real window and checks how its five panels share the width, what they
 * show, and how status tips reach the first one. Panels are addressed by index from 0 to 4.
 */
#include "app/bars/main_status_bar.h"

#include "app/bars/status_panel.h"
#include "qt_app_fixture.h"

#include <QMainWindow>
#include <QPushButton>
#include <QStatusTipEvent>

namespace {

using MainStatusBarTest = QtAppTest;

TEST_F(MainStatusBarTest, FivePanelsWithTheirWidthsAndFixedTexts)
{
    QMainWindow window;
    // The window's own width: the hints take the room of the longest drag
    // text first.
    window.resize(1024, 300);
    auto* bar = new MainStatusBar;
    window.setStatusBar(bar);
    bar->setPanelText(MainStatusBar::PANEL_VERSION, "VEXA4   RSKEY=96.00   COMPILE=2019_04_16");
    bar->setPanelText(4, QStringLiteral("VX401   RSKEY=96.00   16. 4.2019   12:30"));
    // Far too long for the window, so the hints compete for room and the checks below show that
    // the other panels still display their texts whole.
    bar->setPanelText(0, QString(300, QLatin1Char('x')));
    window.show();

    for (const int panel : {1, 3}) {
        EXPECT_GE(bar->panel(panel)->width(), 30);
        EXPECT_EQ(bar->panel(panel)->shownText(), bar->panelText(panel));
    }
    EXPECT_LE(bar->panel(2)->width(), 350);
    EXPECT_EQ(bar->panel(2)->shownText(), bar->panelText(2));
    EXPECT_GE(bar->panel(0)->width(), 150) << "the hints keep some room";
    EXPECT_EQ(bar->panel(4)->shownText(), bar->panelText(4))
        << "the unit's identity is shown whole";
    EXPECT_EQ(bar->panelText(1), "EXE");
    EXPECT_EQ(bar->panelText(3), "HEX");
    EXPECT_TRUE(bar->panel(1)->alignment() & Qt::AlignRight);
    EXPECT_TRUE(bar->panel(2)->alignment() & Qt::AlignLeft);
    // Index 5 is one past the last panel and gives null.
    EXPECT_EQ(bar->panel(5), nullptr);
    EXPECT_EQ(window.findChild<QStatusBar*>("StatusBar1"), bar);

    bar->setPanelText(MainStatusBar::PANEL_CONNECTION, "not connected");
    // An index without a panel changes nothing, so panel 4 still holds the text set just before.
    bar->setPanelText(9, "ignored");
    EXPECT_EQ(bar->panelText(4), "not connected");
}

TEST_F(MainStatusBarTest, HintOfTheControlUnderTheMouseShowsInPanelZero)
{
    QMainWindow window;
    auto* bar = new MainStatusBar;
    window.setStatusBar(bar);
    auto* button = new QPushButton(QStringLiteral("&Read"));
    window.setCentralWidget(button);
    // Needed before any tip is sent, as it ties the window's tips to the bar.
    bar->showHintsOf(window);

    // The tip goes up from the control to the window, as when the mouse enters it.
    QStatusTipEvent enter(QStringLiteral("Reading parametrs from ignition"));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(bar->panelText(MainStatusBar::PANEL_HINT), "Reading parametrs from ignition");
    // A temporary message of the status bar would cover its ordinary panels, so the hint must not
    // be shown that way.
    EXPECT_EQ(bar->currentMessage(), ""); // the other panels stay in view
    EXPECT_EQ(bar->panelText(1), "EXE");

    // An empty tip stands for the mouse leaving the control, and it has to clear the hint.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(bar->panelText(MainStatusBar::PANEL_HINT), "");
}

} // namespace
