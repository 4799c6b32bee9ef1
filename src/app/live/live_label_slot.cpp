#include "app/live/live_label_slot.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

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
        const QString text = label_.text();
        const bool textChanged = text != text_;
        text_ = text;
        if (textChanged && takesTheSameRoom()) {
            return;
        }
        const Hints now = hints();
        if (now != hints_) {
            hints_ = now;
            QVBoxLayout::invalidate();
        }
        oneLine_ = onOneLine(label_.fontMetrics());
    }

private:
    // Whether the new text takes the room the one before took: both lie on
    // one line, and each of its words within the label's least width. Told
    // by the font alone, since the label measures by laying its text out,
    // which a running engine would have it do for every value.
    bool takesTheSameRoom() const
    {
        if (!oneLine_ || label_.isHidden()) {
            return false;
        }
        const QFontMetrics metrics = label_.fontMetrics();
        if (!onOneLine(metrics)) {
            return false;
        }
        const QStringList words = text_.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return std::ranges::all_of(words, [&](const QString& word) {
            return metrics.horizontalAdvance(word) + margins() <= hints_.minimum.width();
        });
    }

    bool onOneLine(const QFontMetrics& metrics) const
    {
        // A pixel to spare for the rounding of the label's own layout.
        return !text_.isEmpty() &&
               metrics.horizontalAdvance(text_) + margins() < label_.contentsRect().width();
    }

    int margins() const { return 2 * label_.margin() + std::max(label_.indent(), 0); }

    Hints hints() const
    {
        const bool retains = label_.sizePolicy().retainSizeWhenHidden();
        return {label_.minimumSizeHint(),
                label_.hasHeightForWidth() ? label_.heightForWidth(parentWidget()->width()) : -1,
                label_.isHidden() && !retains};
    }

    QLabel& label_;
    Hints hints_;
    QString text_;         // the label's text as last heard
    bool oneLine_ = false; // the hints above are those of a text on one line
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
