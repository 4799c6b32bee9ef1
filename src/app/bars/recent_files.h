#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

// The parameter files used last, newest first, at most ten; entry 0 is the
// set in use and may be the empty path of an unnamed set after New. Entries
// 1 to 9 are offered in the File menu as MenuHistory1..9 above the
// MenuHistoryEnd separator.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int ENTRY_COUNT = 10;
    static constexpr int MENU_ITEM_COUNT = ENTRY_COUNT - 1;

    // `open` gets a copy of the path of the item the user picked; opening it
    // adds it here again, or removes it when it cannot be opened. Throws
    // std::logic_error when `fileMenu` holds no MenuHistoryEnd item.
    RecentFiles(QMenu& fileMenu, std::function<void(std::string path)> open);

    // Puts the path on top: moved there when listed, else added, dropping
    // the oldest entry from a full list. A named file ends an unnamed set's
    // entry.
    void AddToHistory(std::string path);
    // Drops the first entry equal to the path.
    void RemoveFromHistory(const std::string& path);

    // The list as the settings keep it ("MenuHistory00".."09").
    void setEntries(const std::vector<std::string>& entries);
    const std::vector<std::string>& entries() const { return entries_; }

    // "<index> <file name>" without its extension, at most 127 characters.
    static QString HistoryCaption(int index, const std::string& path);

private:
    void UpdateHistoryMenu();

    std::vector<std::string> entries_;
    std::array<QAction*, MENU_ITEM_COUNT> items_{};
    QAction* end_ = nullptr;
    std::function<void(std::string)> open_;
};
