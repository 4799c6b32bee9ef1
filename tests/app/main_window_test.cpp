#include "app/main_window.h"

#include "qt_app_fixture.h"

#include <QApplication>
#include <QTimer>

namespace {

using MainWindowTest = QtAppTest;

TEST_F(MainWindowTest, OpensTitledWithTheProductAndCloses)
{
    MainWindow window;
    window.show();
    EXPECT_TRUE(window.windowTitle().contains("VEXA4"));

    QTimer::singleShot(0, &window, &QWidget::close);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
