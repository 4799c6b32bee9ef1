#include "app/live/gauge_value.h"

#include <QProgressBar>

void SetGaugeValue(QProgressBar& gauge, int maximum, int value)
{
    // A value outside the range is ignored, as setValue ignores it.
    const bool newValue = value != gauge.value() && value >= gauge.minimum() && value <= maximum;
    if (gauge.maximum() == maximum && !newValue) {
        return;
    }
    gauge.setUpdatesEnabled(false);
    gauge.setMaximum(maximum);
    gauge.setValue(value);
    gauge.setUpdatesEnabled(true);
}
