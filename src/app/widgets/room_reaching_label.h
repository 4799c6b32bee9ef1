#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <vector>

// Places a label of a row whose widgets keep fixed places: the label starts
// where `place` (an empty widget holding its share of the row) starts and, as
// far as its text needs, reaches on over the room of the widgets to its right
// (`after`, in row order) while they are hidden. A long text so reads whole
// where the row has room for it, and no other widget ever moves. The label
// and `place` share their parent; the label is not in the row's layout.
class RoomReachingLabel : public QObject {
public:
    RoomReachingLabel(QLabel& label, QWidget& place, std::vector<QWidget*> after);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    // The row's widgets go in any order when their parent is deleted.
    QPointer<QLabel> label_;
    QPointer<QWidget> place_;
    std::vector<QPointer<QWidget>> after_;
};
