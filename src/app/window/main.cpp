/*
 * Starts the program and runs its event loop. The application object and the message boxes are
 * made before the try block, so that an exception from building the services or the window can
 * still be shown.
 */
#include "app/window/guarded_application.h"
#include "app/window/main_window.h"
#include "app/window/window_services.h"
#include "platform/widget_message_boxes.h"

int main(int argc, char* argv[])
{
    GuardedApplication application(argc, argv);
    platform::InstallWidgetMessageBoxes();
    try {
        // Built before the window and therefore destroyed after it.
        const ProgramServices program = MakeProgramServices();
        MainWindow window(program.services, application.arguments().mid(1));
        application.setShutDown([&window] { window.close(); });
        window.show();
        return application.exec();
    } catch (...) {
        // The window, if it was built, is gone with the unwinding.
        application.setShutDown({});
        application.EndAfterException(EscapedExceptionText());
    }
    return 0;
}
