#include "app/main_window.h"

#include "window_fixture.h"

#include <QApplication>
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

} // namespace
