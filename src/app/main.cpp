/*
 * Starts the application, its services and the main window, which are destroyed in reverse order
 * once the event loop ends.
 */
#include "app/main_window.h"
#include "app/window_services.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const ProgramServices program = MakeProgramServices();
    // The first argument is the program's own name and is dropped.
    MainWindow window(program.services, application.arguments().mid(1));
    window.show();
    return application.exec();
}
