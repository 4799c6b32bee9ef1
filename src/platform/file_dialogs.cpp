/*
 * Shows Qt file dialogs for opening, saving and choosing a folder, behind a replaceable seam. The
 * three requests differ only in accept mode and file mode and share run, which sets up the dialog,
 * waits for the user and returns the first selected path. Filters arrive as texts separated by
 * bars, and qtNameFilters turns them into Qt's form on the way.
 */
#include "platform/file_dialogs.h"

#include "platform/running_application.h"
#include "platform/seam.h"

#include <QApplication>
#include <QFileDialog>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

std::vector<std::string> splitAtBars(const std::string& text)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto bar = text.find('|', start);
        // At the last part bar is npos, and substr cuts the huge length down to the rest of the
        // text. An empty text gives one empty part, and "a|" gives "a" and an empty one.
        parts.push_back(text.substr(start, bar - start));
        if (bar == std::string::npos) {
            return parts;
        }
        start = bar + 1;
    }
}

class QtFileDialogs : public FileDialogs {
public:
    std::optional<std::string> openFile(const FileDialogRequest& request) override
    {
        return run(request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    }

    std::optional<std::string> saveFile(const FileDialogRequest& request) override
    {
        return run(request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    }

    std::optional<std::string> chooseFolder(const FileDialogRequest& request) override
    {
        return run(request, QFileDialog::AcceptOpen, QFileDialog::Directory);
    }

private:
    static std::optional<std::string> run(const FileDialogRequest& request,
                                          QFileDialog::AcceptMode acceptMode,
                                          QFileDialog::FileMode fileMode)
    {
        if (!widgetApplicationRunning()) {
            return std::nullopt;
        }
        QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                           QString::fromStdString(request.folder));
        dialog.setAcceptMode(acceptMode);
        dialog.setFileMode(fileMode);
        if (fileMode == QFileDialog::Directory) {
            dialog.setOption(QFileDialog::ShowDirsOnly);
        } else {
            // An empty filter would come out of qtNameFilters as " ()", so it is not set at all.
            if (!request.filter.empty()) {
                dialog.setNameFilter(QString::fromStdString(qtNameFilters(request.filter)));
            }
            dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
            if (!request.fileName.empty()) {
                dialog.selectFile(QString::fromStdString(request.fileName));
            }
        }
        // exec blocks in an event loop of its own until the dialog closes. The check for an empty
        // selection protects front() below.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().front().toStdString();
    }
};

QtFileDialogs defaultDialogs;
Seam<FileDialogs> dialogsInForce(defaultDialogs);

} // namespace

FileDialogs& fileDialogs()
{
    return dialogsInForce.get();
}

FileDialogs* setFileDialogs(FileDialogs* dialogs)
{
    return dialogsInForce.set(dialogs);
}

std::string qtNameFilters(const std::string& filter)
{
    const auto parts = splitAtBars(filter);
    std::string result;
    // Steps over pairs: even parts are descriptions, odd ones their patterns.
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        std::string description = parts[i];
        const std::string patterns = i + 1 < parts.size() ? parts[i + 1] : std::string();
        // Qt reads the patterns from the parenthesis at the end, separated by blanks.
        std::string qtPatterns = patterns;
        std::replace(qtPatterns.begin(), qtPatterns.end(), ';', ' ');
        const std::string shown = "(" + patterns + ")";
        // Drops patterns the description already shows, so they do not appear twice: "Ignition
        // Parametrs(*.ign)" with "*.ign" is cut to "Ignition Parametrs" and gets "(*.ign)" back.
        // "Images" with "*.a;*.b" shows none and becomes "Images (*.a *.b)".
        if (description.ends_with(shown)) {
            description.erase(description.size() - shown.size());
        } else {
            description += ' ';
        }
        description += "(" + qtPatterns + ")";
        if (i > 0) {
            result += ";;";
        }
        result += description;
    }
    return result;
}

} // namespace platform
