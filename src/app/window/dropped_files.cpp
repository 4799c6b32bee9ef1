/*
 * Turns dropped URLs into local paths and picks the first parameter file among them by its ending.
 */
#include "app/window/dropped_files.h"

QStringList LocalFilesOf(const QList<QUrl>& urls)
{
    QStringList files;
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) {
            files.append(url.toLocalFile());
        }
    }
    return files;
}

std::optional<QString> FirstParamFile(const QStringList& names)
{
    for (const QString& name : names) {
        // QString::right gives the whole name when it has fewer than four characters, so a short
        // name just fails to match.
        if (name.right(4).compare(QLatin1String(".ign"), Qt::CaseInsensitive) == 0) {
            return name;
        }
    }
    return std::nullopt;
}
