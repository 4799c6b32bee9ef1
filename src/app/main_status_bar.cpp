/*
 * Shows a row of sunken text panels built from a fixed table, and lets the rest of the program
 * write and read them by panel number. A number outside the table is ignored on writing and gives
 * an empty text or a null pointer on reading. For a window passed to showHintsOf, the event filter
 * catches the status tips and puts their text in the hint panel.
 */
#include "app/main_status_bar.h"

#include <QLabel>
#include <QStatusTipEvent>

namespace {

struct PanelLayout {
    int width;
    Qt::Alignment alignment;
    const char* text;
};

// A row's index is its panel number, so changing the order here moves texts set by number to
// another panel. The width is a minimum for the hint panel and the last one, and fixed for the
// others.
const PanelLayout PANELS[MainStatusBar::PANEL_COUNT] = {
    {150, Qt::AlignLeft, ""},    {30, Qt::AlignRight, "EXE"}, {350, Qt::AlignLeft, ""},
    {30, Qt::AlignRight, "HEX"}, {100, Qt::AlignLeft, ""},
};

bool isPanelNumber(int panel)
{
    return panel >= 0 && panel < MainStatusBar::PANEL_COUNT;
}

} // namespace

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    for (int index = 0; index < PANEL_COUNT; ++index) {
        const PanelLayout& layout = PANELS[index];
        auto* label = new QLabel(QString::fromLatin1(layout.text), this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(index));
        label->setAlignment(layout.alignment | Qt::AlignVCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The hints take the room the other panels leave: the unit's
        // identity in the last panel is shown whole, even at 1024 pixels.
        const bool hints = index == PANEL_HINT;
        const bool last = index == PANEL_COUNT - 1;
        if (hints) {
            label->setMinimumWidth(layout.width);
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else if (last) {
            label->setMinimumWidth(layout.width);
        } else {
            label->setFixedWidth(layout.width);
        }
        // Only the hint panel stretches. With its Ignored size policy, a long hint is cut off
        // rather than widening the window.
        addWidget(label, hints ? 1 : 0);
        panels_[index] = label;
    }
}

void MainStatusBar::setPanelText(int panel, const QString& text)
{
    if (isPanelNumber(panel)) {
        panels_[panel]->setText(text);
    }
}

QString MainStatusBar::panelText(int panel) const
{
    return isPanelNumber(panel) ? panels_[panel]->text() : QString();
}

QLabel* MainStatusBar::panel(int panel) const
{
    return isPanelNumber(panel) ? panels_[panel] : nullptr;
}

void MainStatusBar::showHintsOf(QWidget& window)
{
    window.installEventFilter(this);
}

bool MainStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        // An empty tip clears the panel. Returning true keeps the event from QMainWindow, whose
        // own handling would show the tip as a temporary message over the panels.
        setPanelText(PANEL_HINT, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QStatusBar::eventFilter(watched, event);
}
