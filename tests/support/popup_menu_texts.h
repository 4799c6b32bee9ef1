#pragma once

#include <QPoint>
#include <QStringList>

class TTab;

// A right press on the editor at `at`, as the user gives it: the captions of
// the popup menu it shows, separators as empty texts. The menu is closed and
// the button let go again.
QStringList PopupMenuTexts(TTab& editor, QPoint at);
