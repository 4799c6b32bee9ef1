#include "app/live/live_label_slot.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// What the layouts above ask of the label.
struct Hints {
    QSize minimum;
    int heightForWidth = -1;
    bool empty = true;

    bool operator==(const Hints&) const = default;
};

// The slot's layout: lays the label out over the whole slot, and hears the
// label's requests first.
class LabelLayout : public QVBoxLayout {
public:
    LabelLayout(QWidget& slot, QLabel& label) : QVBoxLayout(&slot), label_(label)
    {
        setContentsMargins(0, 0, 0, 0);
        addWidget(&label);
    }

    // A label asks for no more room than its longest word on one line: the
    // panel's columns share its width by their stretch whatever the values
    // say, and the label's height follows from the width it gets.
    QSize sizeHint() const override { return minimumSize(); }

    void invalidate() override
    {
        const Hints now = hints();
        if (now != hints_) {
            hints_ = now;
            QVBoxLayout::invalidate();
        }
    }

private:
    Hints hints() const
    {
        const bool retains = label_.sizePolicy().retainSizeWhenHidden();
        return {label_.minimumSizeHint(),
                label_.hasHeightForWidth() ? label_.heightForWidth(parentWidget()->width()) : -1,
                label_.isHidden() && !retains};
    }

    QLabel& label_;
    Hints hints_;
};

} // namespace

LiveLabelSlot::LiveLabelSlot(QLabel* label)
{
    new LabelLayout(*this, *label);
    // A hidden label takes no room but the slot's, so the slot comes and
    // goes with it and keeps its room when the label does.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(label->sizePolicy().retainSizeWhenHidden());
    setSizePolicy(policy);
    label->installEventFilter(this);
}

bool LiveLabelSlot::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent) {
        show();
    } else if (event->type() == QEvent::HideToParent) {
        hide();
    }
    return QWidget::eventFilter(watched, event);
}
