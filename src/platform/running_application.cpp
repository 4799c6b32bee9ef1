#include "platform/running_application.h"

#include <QGuiApplication>

namespace platform {

bool guiApplicationRunning()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// By class name: this library links no Qt Widgets.
bool widgetApplicationRunning()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && application->inherits("QApplication");
}

} // namespace platform
