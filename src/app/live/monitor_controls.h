#pragma once

#include "app/live/monitor_rows.h"

#include <vector>

class QWidget;

// The controls of one place that the monitor writes, found once by their
// object names, and the writing of a MonitorView into them.
class MonitorControls {
public:
    // Finds the control of every row of `place` among the descendants of
    // `root`. Throws std::logic_error naming a control that is missing, there
    // twice or of a kind that cannot show its member: a misspelt name must
    // never be skipped in silence.
    MonitorControls(QWidget& root, MonitorPlace place);

    void apply(const MonitorView& view) const;

private:
    struct Bound {
        const MonitorRow* row;
        QWidget* control;
    };
    std::vector<Bound> controls_;
};
