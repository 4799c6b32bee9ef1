#include "app/live/monitor_controls.h"

#include "app/live/gauge_value.h"
#include "app/widgets/named_child.h"
#include "app/widgets/palette_colour.h"
#include "common/qt_colour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <stdexcept>

namespace {

// The colours are set only when they change: a palette set anew costs a
// copy, a resolve against the parents' and a repaint, frame after frame.
void setBackground(QWidget& control, TColor colour)
{
    const QPalette standard = QApplication::palette(&control);
    const QColor window = QtColour(colour, standard);
    // The marking colours are bright: dark text stays readable on them in
    // any theme. A disabled control keeps its greyed text.
    const QColor text =
        colour == clBtnFace ? standard.color(QPalette::WindowText) : QColor(Qt::black);
    const QPalette& shown = control.palette();
    if (!HasColourInEveryGroup(shown, QPalette::Window, window) ||
        shown.color(QPalette::Active, QPalette::WindowText) != text ||
        shown.color(QPalette::Inactive, QPalette::WindowText) != text) {
        QPalette palette = shown;
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::Active, QPalette::WindowText, text);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
        control.setPalette(palette);
    }
    // A label paints no background of its own otherwise.
    if (!control.autoFillBackground()) {
        control.setAutoFillBackground(true);
    }
}

void setCaption(QWidget& control, const std::string& caption)
{
    const QString text = QString::fromStdString(caption);
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(text);
    }
}

// Writes one member into its control; the kinds were checked when the
// controls were found.
struct Writer {
    QWidget& control;

    void operator()(const MonitorLabel* label) const
    {
        setCaption(control, label->caption);
        setBackground(control, label->color);
        control.setEnabled(label->enabled);
        control.setVisible(label->visible);
    }
    void operator()(const MonitorGauge* gauge) const
    {
        auto& bar = static_cast<QProgressBar&>(control);
        // A gauge stops at its ends rather than ignore what lies beyond.
        SetGaugeValue(bar, gauge->maximum, std::clamp(gauge->position, 0, gauge->maximum));
        const QPalette standard = QApplication::palette(&bar);
        // A gauge given no colour of its own (the rpm gauge) keeps the
        // style's bar colour rather than vanish into the button face.
        SetPaletteColour(bar, QPalette::Highlight,
                         gauge->color == clBtnFace ? standard.color(QPalette::Highlight)
                                                   : QtColour(gauge->color, standard));
    }
    void operator()(const std::string* caption) const { setCaption(control, *caption); }
    void operator()(const bool* visible) const { control.setVisible(*visible); }
};

// Whether the control can show what its row holds.
struct KindCheck {
    const QWidget& control;

    bool operator()(const MonitorLabel*) const { return qobject_cast<const QLabel*>(&control); }
    bool operator()(const MonitorGauge*) const
    {
        return qobject_cast<const QProgressBar*>(&control);
    }
    bool operator()(const std::string*) const
    {
        return qobject_cast<const QLabel*>(&control) ||
               qobject_cast<const QAbstractButton*>(&control);
    }
    bool operator()(const bool*) const { return true; }
};

} // namespace

MonitorControls::MonitorControls(QWidget& root, MonitorPlace place)
{
    const MonitorView sample;
    for (const MonitorRow& row : MonitorRows()) {
        if (row.place != place) {
            continue;
        }
        QWidget& control = NamedChild(root, row.control);
        if (!std::visit(KindCheck{control}, row.member(sample))) {
            throw std::logic_error("monitor control " + std::string(row.control) +
                                   " cannot show its value");
        }
        controls_.push_back({&row, &control});
    }
}

void MonitorControls::apply(const MonitorView& view) const
{
    for (const Bound& bound : controls_) {
        std::visit(Writer{*bound.control}, bound.row->member(view));
    }
}
