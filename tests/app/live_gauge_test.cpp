#include "app/live/live_gauge.h"
#include "qt_app_fixture.h"

#include <QImage>

namespace {

class LiveGaugeTest : public QtAppTest {};

// The gauge fills its share of the box inside its edge with the highlight
// colour and the rest with the base colour; without a value it is empty.
TEST_F(LiveGaugeTest, FillsItsShareOfTheBox)
{
    LiveGauge gauge;
    gauge.resize(102, 12);
    gauge.setRange(0, 100);
    QPalette palette = gauge.palette();
    palette.setColor(QPalette::Highlight, Qt::red);
    palette.setColor(QPalette::Base, Qt::white);
    gauge.setPalette(palette);
    struct Case {
        const char* what;
        int value; // below the range: reset, no value
        int filled;
    };
    for (const Case& level : {Case{"half", 50, 50}, Case{"full", 100, 100}, Case{"empty", 0, 0},
                              Case{"no value", -1, 0}}) {
        SCOPED_TRACE(level.what);
        if (level.value < 0) {
            gauge.reset();
        } else {
            gauge.setValue(level.value);
        }
        const QImage picture = gauge.grab().toImage();
        for (int x = 1; x <= 100; ++x) {
            const QColor expected = x <= level.filled ? Qt::red : Qt::white;
            ASSERT_EQ(picture.pixelColor(x, 6), expected) << "column " << x;
        }
    }
}

} // namespace
