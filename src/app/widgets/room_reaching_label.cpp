/*
 * Watches the label, its share of the row, the widgets after it and their parent through one event
 * filter, and works out the label's geometry anew when one of them moves, resizes, shows, hides or
 * asks for a layout. The filter only listens: it returns false, so the events go on to their
 * receivers.
 */
#include "app/widgets/room_reaching_label.h"

#include <QEvent>
#include <algorithm>

RoomReachingLabel::RoomReachingLabel(QLabel& label, QWidget& place, std::vector<QWidget*> after)
    : QObject(&label), label_(&label), place_(&place)
{
    label.installEventFilter(this);
    place.installEventFilter(this);
    for (QWidget* widget : after) {
        widget->installEventFilter(this);
        after_.emplace_back(widget);
    }
    // A new text asks the parent for a layout; the label follows its text.
    label.parentWidget()->installEventFilter(this);
}

bool RoomReachingLabel::eventFilter(QObject* /*watched*/, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
        fit();
        break;
    default:
        break;
    }
    return false;
}

void RoomReachingLabel::fit()
{
    if (label_.isNull() || place_.isNull()) {
        return;
    }
    const QRect share = place_->geometry();
    int reach = share.right();
    for (const QPointer<QWidget>& widget : after_) {
        // The reach ends at the first widget that is shown or already deleted; a hidden one beyond
        // it gives no room.
        if (widget.isNull() || !widget->isHidden()) {
            break;
        }
        reach = widget->geometry().right();
    }
    // The + 1 is there because QRect::right() is the last pixel inside. A share from 100 to 199
    // with a hidden neighbour ending at 299 allows 200 pixels: a text of 150 gets 150, one of 400
    // gets 200.
    const int width =
        std::clamp(label_->sizeHint().width(), share.width(), reach - share.left() + 1);
    const QRect place(share.left(), share.top(), width, share.height());
    // Setting the geometry sends a move or resize back into this filter; the comparison ends that
    // round.
    if (label_->geometry() != place) {
        label_->setGeometry(place);
    }
}
