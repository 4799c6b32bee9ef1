#pragma once

#include <QWidget>

class QLabel;

// Holds one label of the live panel in the panel's layout. A label asks the
// whole window for a new layout whenever its text changes, which on a
// running engine is several times a second; the slot passes the request on
// only when the label's size hints or its being shown changed, so a new
// value that takes the room the old one took only repaints the label. Such
// a value, one line of words no wider than the label's least width, is told
// by the font without asking the label for its sizes.
class LiveLabelSlot : public QWidget {
public:
    // Takes `label` as its child.
    explicit LiveLabelSlot(QLabel* label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
