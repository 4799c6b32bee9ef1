/*
 * Checks the status wrappers against a real Qt label and gauge: visibility is set and read through
 * the wrapper, while text and colours are read back from the label itself.
 */
#include "app/bars/widget_status_label.h"

#include "qt_app_fixture.h"

#include <QLabel>
#include <QProgressBar>

namespace {

using WidgetStatusLabelTest = QtAppTest;

TEST_F(WidgetStatusLabelTest, ShowsHidesAndColoursTheLabelBeforeTheWindowIsOnScreen)
{
    QWidget window; // never shown
    auto* label = new QLabel(&window);
    auto* gauge = new QProgressBar(&window);
    WidgetStatusLabel status(*label);
    WidgetStatusControl gaugeStatus(*gauge);

    // Qt's own isVisible() is false while the parent window is unshown, so the wrapper has to
    // answer from the widget's own hidden state.
    EXPECT_TRUE(status.isVisible());
    status.setVisible(false);
    gaugeStatus.setVisible(false);
    EXPECT_FALSE(status.isVisible());
    EXPECT_FALSE(gaugeStatus.isVisible());
    status.setVisible(true);
    EXPECT_TRUE(status.isVisible());

    status.setCaption("Není spojení s PC...");
    status.setFontColor(clBlack);
    status.setBackgroundColor(clRed);
    EXPECT_EQ(label->text(), QString::fromUtf8("Není spojení s PC..."));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 0, 0));
    // A child label does not paint its palette's Window colour unless this flag is set.
    EXPECT_TRUE(label->autoFillBackground());

    // A system colour is the theme's, not a near-black RGB of its number.
    status.setBackgroundColor(clBtnFace);
    EXPECT_EQ(label->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Window));
}

} // namespace
