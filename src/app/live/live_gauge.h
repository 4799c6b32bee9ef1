#pragma once

#include <QProgressBar>

// A gauge of the live panel: a bar of the palette's highlight colour in a
// sunken box. The style's progress bar is drawn with gradients and rounded
// ends, and a running engine moves the gauges several times a second; a
// gauge here shows a level and nothing more.
class LiveGauge : public QProgressBar {
public:
    // Every pixel is its own: nothing under it is painted again with it.
    LiveGauge() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
