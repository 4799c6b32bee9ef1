#include "app/live/monitor_panel.h"

#include "app/live/live_gauge.h"
#include "app/live/live_label_slot.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <initializer_list>
#include <iterator>

namespace {

constexpr int ROW_SPACING = 2;
constexpr int GAUGE_HEIGHT = 12;

enum class Kind { Label, Gauge };

struct Control {
    const char* name;
    Kind kind = Kind::Label;
    bool besidePrevious = false; // shares the line of the control before it
    bool keepsRoom = false;      // hidden, the lines below it stay where they are
};

// The panel's columns, left to right: engine, ignition, input functions,
// input pins, outputs and the unit.
const std::initializer_list<Control> COLUMNS[] = {
    {{"LabelRpm"},
     {"CGaugeRpm", Kind::Gauge},
     {"LabelTpsMon"},
     {"CGaugeTps", Kind::Gauge},
     {"LabelNapeti"},
     // Shown while the unit or, unplugged, the image has a servo.
     {"LabelServo", Kind::Label, false, true},
     {"LabelDwell"},
     {"LabelPocetProgramovani"}},
    {{"LabelMonSnimac1"},
     {"LabelMonSnimac2"},
     {"LabelAdvance1"},
     {"LabelAdvance2"},
     {"LabelAdvance3"},
     {"LabelAdvance4"},
     {"LabelDwellCalibError"},
     {"LabelEeDataErr"}},
    {{"LabelKillSwitch"},
     {"LabelBlocking"},
     {"LabelClutchMon"},
     {"LabelMonRetard"},
     {"Label2ndAdv"},
     {"LabelMonStartLimiterOut"},
     {"LabelMonLimiterOut"}},
    {{"LabelMonInput1In"},
     {"LabelMonInput2In"},
     {"LabelMonPOut1"},
     {"LabelMonPOut2"},
     {"LabelVerze1"},
     {"LabelVerze2", Kind::Label, true},
     {"LabelVerze3", Kind::Label, true},
     {"LabelCalibratedValueEE"},
     {"LabelCalibratedValueFLASH"},
     {"LabelCalibratedValueNEW"}},
};

// The control as it goes into the panel's layout.
QWidget* makeControl(const Control& control, bool sharesLine)
{
    QWidget* widget = nullptr;
    if (control.kind == Kind::Gauge) {
        auto* gauge = new LiveGauge;
        // The label above it tells the value.
        gauge->setTextVisible(false);
        gauge->setFixedHeight(GAUGE_HEIGHT);
        widget = gauge;
    } else {
        auto* label = new QLabel;
        // Some captions run long (a pick-up with all its faults, German).
        label->setWordWrap(true);
        label->setMargin(1);
        widget = label;
    }
    widget->setObjectName(QString::fromLatin1(control.name));
    if (control.keepsRoom) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    // Labels that share a line (the unit's identity, which changes only with
    // the unit) divide it by their texts.
    auto* label = qobject_cast<QLabel*>(widget);
    if (label != nullptr && !sharesLine) {
        return new LiveLabelSlot(label);
    }
    return widget;
}

} // namespace

MonitorPanel::MonitorPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MonitorPanel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto& column : COLUMNS) {
        auto* frame = new QFrame;
        frame->setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(frame);
        layout->setSpacing(ROW_SPACING);
        QHBoxLayout* line = nullptr;
        for (auto control = column.begin(); control != column.end(); ++control) {
            if (!control->besidePrevious) {
                line = new QHBoxLayout;
                layout->addLayout(line);
            }
            const auto next = std::next(control);
            const bool sharesLine =
                control->besidePrevious || (next != column.end() && next->besidePrevious);
            line->addWidget(makeControl(*control, sharesLine));
        }
        layout->addStretch();
        row->addWidget(frame, 1);
    }
    // At least as tall as its tallest column with every line it may show on
    // one line: a line the unit or the image shows or hides moves neither
    // the pages above nor the player below.
    const QList<QLabel*> labels = findChildren<QLabel*>();
    for (QLabel* label : labels) {
        label->setText(QStringLiteral("X"));
    }
    setMinimumHeight(sizeHint().height());
    for (QLabel* label : labels) {
        label->clear();
    }
    controls_.emplace(*this, MonitorPlace::Panel);
}

void MonitorPanel::apply(const MonitorView& view)
{
    controls_->apply(view);
}
