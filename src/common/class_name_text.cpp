/*
 * Drops the first character of the meta-object's class name; an empty name stays empty, since
 * substr(1) would throw.
 */
#include "common/class_name_text.h"

#include <QMetaObject>
#include <QObject>

#include <string_view>

std::string ClassNameText(const QObject& object)
{
    const std::string_view name = object.metaObject()->className();
    return std::string(name.empty() ? name : name.substr(1));
}
