#include "app/main_window.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MainWindow, OpensTitledWithTheProductAndCloses)
{
    int argc = 1;
    char name[] = "test_app";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    MainWindow window;
    window.show();
    EXPECT_TRUE(window.windowTitle().contains("VEXA4"));

    QTimer::singleShot(0, &window, &QWidget::close);
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    EXPECT_EQ(application.exec(), 0);
    EXPECT_FALSE(window.isVisible());
}
