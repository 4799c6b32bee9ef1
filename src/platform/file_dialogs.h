#pragma once

#include <optional>
#include <string>

namespace platform {

// What a file dialog shows. All texts are UTF-8.
struct FileDialogRequest {
    std::string title;
    // The folder the dialog starts in; empty: the dialog's own choice.
    std::string folder;
    // The name proposed (a bare name, or a path that also picks the folder).
    std::string fileName;
    // Pairs of description and pattern separated by '|', as the program's
    // texts write them: "Ignition Parametrs(*.ign)|*.ign|All Files (*.*)|*.*".
    // Several patterns in one pair are separated by ';'.
    std::string filter;
    // Appended (after a '.') to a saved name typed without an extension, e.g. "ign".
    std::string defaultSuffix;
};

// Everything that asks the user for a file or folder goes through this seam.
// Paths come back UTF-8; nullopt means the user cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    // Asks before overwriting an existing file.
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> chooseFolder(const FileDialogRequest& request) = 0;
};

// The dialogs in force. The default uses QFileDialog; without a QApplication
// it answers as a cancelled dialog.
FileDialogs& fileDialogs();

// Installs dialogs (tests); nullptr restores the default. Returns the ones it
// replaced.
FileDialogs* setFileDialogs(FileDialogs* dialogs);

// The filter in Qt's form ("Description (*.a *.b);;..."), for the default dialogs.
std::string qtNameFilters(const std::string& filter);

} // namespace platform
