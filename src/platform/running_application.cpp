#include "platform/running_application.h"

#include <QApplication>

namespace platform {

bool guiApplicationRunning()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

bool widgetApplicationRunning()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace platform
