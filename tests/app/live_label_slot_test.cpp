#include "app/live/live_label_slot.h"
#include "qt_app_fixture.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// A panel label that counts how often it is asked for its sizes.
class CountingLabel : public QLabel {
public:
    QSize sizeHint() const override
    {
        ++asked;
        return QLabel::sizeHint();
    }
    QSize minimumSizeHint() const override
    {
        ++asked;
        return QLabel::minimumSizeHint();
    }
    int heightForWidth(int width) const override
    {
        ++asked;
        return QLabel::heightForWidth(width);
    }

    mutable int asked = 0;
};

// A request for a new layout climbs one level of layouts per pass.
void settleLayouts()
{
    for (int pass = 0; pass < 8; ++pass) {
        QCoreApplication::processEvents();
    }
}

class LiveLabelSlotTest : public QtAppTest {};

// The rpm changes several times a second on a running engine: a value that
// takes the room the old one took is only painted, a longer one is laid out.
TEST_F(LiveLabelSlotTest, AValueThatKeepsItsRoomIsNotMeasuredByItsLabel)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new CountingLabel;
    label->setWordWrap(true);
    label->setMargin(1);
    layout->addWidget(new LiveLabelSlot(label));
    layout->addStretch();
    window.resize(300, 200);
    window.show();
    // The first values lay the label out in the width it gets.
    for (const char* value : {"RPM = 2140", "RPM = 2150"}) {
        label->setText(QString::fromLatin1(value));
        settleLayouts();
    }
    const int oneLine = label->height();

    label->asked = 0;
    for (const char* value : {"RPM = 4120", "RPM = 980", "RPM = 1240"}) {
        label->setText(QString::fromLatin1(value));
        settleLayouts();
    }
    EXPECT_EQ(label->asked, 0);

    struct Case {
        const char* what;
        const char* text;
    };
    for (const Case& wider :
         {Case{"a wider number", "RPM = 11240"},
          Case{"two lines", "RPM = 4120 over the limiter and the start limiter"},
          Case{"a wider word", "RPM=4120/over-the-limiter-and-start-limiter"}}) {
        SCOPED_TRACE(wider.what);
        label->asked = 0;
        label->setText(QString::fromLatin1(wider.text));
        settleLayouts();
        EXPECT_GT(label->asked, 0);
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        EXPECT_GE(label->width(), label->minimumSizeHint().width());
        label->setText(QStringLiteral("RPM = 2140"));
        settleLayouts();
        EXPECT_EQ(label->height(), oneLine);
    }
}

} // namespace
