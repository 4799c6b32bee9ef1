#include "app/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    MainWindow window(application.arguments().mid(1));
    window.show();
    return application.exec();
}
