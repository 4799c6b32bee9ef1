#include "app/main_window.h"
#include "params/archive_program.h"

#include <QApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The archive behind the program's own file comes first, filled from
    // ../VORDA/NEW_96 when it holds nothing; its command texts go to stdout.
    LoadStartupArchive(std::cout);
    MainWindow window(application.arguments().mid(1));
    window.show();
    return application.exec();
}
