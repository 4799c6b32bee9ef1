/*
 * Keeps a list of recent paths and shows it as numbered items in the file menu, above a separator
 * that must already be there. Item q stands for entry q, so entry 0, the path added last, is kept
 * but not listed. The actions are created once; after a change to the list, UpdateHistoryMenu sets
 * their texts and visibility anew.
 */
#include "app/bars/recent_files.h"

#include "app/bars/plain_menu_text.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <stdexcept>

namespace {

constexpr int CAPTION_MAX_CHARACTERS = 127;

} // namespace

RecentFiles::RecentFiles(QMenu& fileMenu, std::function<void(std::string path)> open)
    : QObject(&fileMenu), open_(std::move(open))
{
    for (QAction* action : fileMenu.actions()) {
        if (action->objectName() == QLatin1String("MenuHistoryEnd")) {
            end_ = action;
        }
    }
    if (end_ == nullptr) {
        throw std::logic_error("the file menu has no MenuHistoryEnd item");
    }
    for (int q = 1; q <= MENU_ITEM_COUNT; ++q) {
        auto* item = new QAction(&fileMenu);
        item->setObjectName(QStringLiteral("MenuHistory%1").arg(q));
        // Each item goes directly above the separator and so below the one before it, which keeps
        // the numbers ascending.
        fileMenu.insertAction(end_, item);
        // The path goes out as a copy: opening it changes the list.
        connect(item, &QAction::triggered, this,
                [this, q] { open_(entries_.at(static_cast<std::size_t>(q))); });
        items_[static_cast<std::size_t>(q - 1)] = item;
    }
    UpdateHistoryMenu();
}

void RecentFiles::AddToHistory(std::string path)
{
    // An empty path is kept as entry 0, which moves the earlier files into the listed places: {a,
    // b} becomes {"", a, b} and lists a and b. The next real path c drops the empty entry, giving
    // {c, a, b}.
    if (!path.empty()) {
        std::erase(entries_, std::string());
    }
    const auto found = std::find(entries_.begin(), entries_.end(), path);
    if (found != entries_.end()) {
        // Moves a known path to the front and keeps the order of the rest: adding c to {a, b, c}
        // gives {c, a, b}.
        std::rotate(entries_.begin(), found, found + 1);
    } else {
        entries_.insert(entries_.begin(), std::move(path));
        if (entries_.size() > ENTRY_COUNT) {
            entries_.pop_back();
        }
    }
    UpdateHistoryMenu();
}

void RecentFiles::RemoveFromHistory(const std::string& path)
{
    const auto found = std::find(entries_.begin(), entries_.end(), path);
    if (found == entries_.end()) {
        return;
    }
    entries_.erase(found);
    UpdateHistoryMenu();
}

void RecentFiles::setEntries(const std::vector<std::string>& entries)
{
    // Entries beyond ENTRY_COUNT are dropped from the end; duplicates and empty paths are taken as
    // they come.
    entries_.assign(
        entries.begin(),
        entries.begin() +
            std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(entries.size()), ENTRY_COUNT));
    UpdateHistoryMenu();
}

QString RecentFiles::HistoryCaption(int index, const std::string& path)
{
    const QString whole = QString::fromStdString(path);
    qsizetype slash = whole.lastIndexOf(QLatin1Char('\\'));
    // Without any separator `slash` stays -1, and mid(0) takes the whole path.
    if (slash < 0) {
        slash = whole.lastIndexOf(QLatin1Char('/'));
    }
    QString caption = (QString::number(index) + QLatin1Char(' ') + whole.mid(slash + 1))
                          .left(CAPTION_MAX_CHARACTERS);
    // With index 2, "C:\maps\race.v2.ign" gives "2 race.v2.ign" and then "2 race.v2": only the
    // last extension goes.
    const qsizetype dot = caption.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        caption.truncate(dot);
    }
    return caption;
}

void RecentFiles::UpdateHistoryMenu()
{
    const int count = static_cast<int>(entries_.size());
    for (int q = 1; q <= MENU_ITEM_COUNT; ++q) {
        QAction* item = items_[static_cast<std::size_t>(q - 1)];
        // Three entries show items 1 and 2.
        const bool listed = q < count;
        item->setVisible(listed);
        // The number, which leads the caption, is the item's keyboard letter.
        item->setText(listed ? QLatin1Char('&') + PlainMenuText(HistoryCaption(
                                                      q, entries_[static_cast<std::size_t>(q)]))
                             : QString());
    }
    // A lone entry 0 lists nothing, so the separator hides too.
    end_->setVisible(count > 1);
}
