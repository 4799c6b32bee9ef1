/*
 * Words the error for a lookup by object name that found no control or several, and throws it.
 */
#include "app/widgets/named_child.h"

#include <stdexcept>

void ThrowNamedChildFault(const QObject& root, QAnyStringView name, qsizetype found)
{
    // A root without an object name goes by its class name, so the message still says where the
    // search ran.
    const QString owner = root.objectName().isEmpty()
                              ? QString::fromLatin1(root.metaObject()->className())
                              : root.objectName();
    const QString fault = found == 0
                              ? QStringLiteral("no control %1 in %2").arg(name.toString(), owner)
                              : QStringLiteral("control %1 found %2 times in %3")
                                    .arg(name.toString())
                                    .arg(found)
                                    .arg(owner);
    throw std::logic_error(fault.toStdString());
}
