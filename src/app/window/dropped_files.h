#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>
#include <optional>

// The local files among dropped URLs, in drop order.
QStringList LocalFilesOf(const QList<QUrl>& urls);

// The first name whose last four characters are ".ign" in any case.
std::optional<QString> FirstParamFile(const QStringList& names);
