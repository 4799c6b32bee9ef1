#include "app/bars/main_status_bar.h"

#include "app/bars/status_panel.h"

#include <QStatusTipEvent>
#include <algorithm>

namespace {

struct PanelLayout {
    int width;
    Qt::Alignment alignment;
    const char* text;
};

const PanelLayout PANELS[MainStatusBar::PANEL_COUNT] = {
    {150, Qt::AlignLeft, ""},    {30, Qt::AlignRight, "EXE"}, {350, Qt::AlignLeft, ""},
    {30, Qt::AlignRight, "HEX"}, {100, Qt::AlignLeft, ""},
};

// The longest text a drag in a map editor shows: a point of a curve family,
// in German.
constexpr const char* WIDEST_HINT_TEXT = "Ziehen: IAP = 300 kPa; RPM = 25 000 ; Vorzündung = -30 °";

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
        auto* panel = new StatusPanel(QString::fromLatin1(layout.text), layout.alignment, this);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(index));
        // The unit's identity in the last panel is shown whole, even at 1024
        // pixels; the hints and the version share the room it leaves, the
        // hints first (fitVersionPanel), and end in "…" where it is too little.
        switch (index) {
        case PANEL_HINT:
            panel->setMinimumWidth(layout.width);
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            panel->setWidestText(QString::fromUtf8(WIDEST_HINT_TEXT));
            panel->installEventFilter(this);
            break;
        case PANEL_VERSION:
            panel->setMaximumWidth(layout.width);
            break;
        case PANEL_CONNECTION:
            // Never narrower than its text.
            panel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
            break;
        default:
            panel->setFixedWidth(std::max(layout.width, panel->sizeHint().width()));
            break;
        }
        addWidget(panel, index == PANEL_HINT ? 1 : 0);
        panels_[index] = panel;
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

StatusPanel* MainStatusBar::panel(int panel) const
{
    return isPanelNumber(panel) ? panels_[panel] : nullptr;
}

void MainStatusBar::showHintsOf(QWidget& window)
{
    window.installEventFilter(this);
}

void MainStatusBar::fitVersionPanel()
{
    StatusPanel& hint = *panels_[PANEL_HINT];
    StatusPanel& version = *panels_[PANEL_VERSION];
    const int shared = hint.width() + version.width();
    const int room = std::clamp(shared - hint.sizeHint().width(), version.minimumSizeHint().width(),
                                PANELS[PANEL_VERSION].width);
    if (room != version.maximumWidth()) {
        version.setMaximumWidth(room);
    }
}

bool MainStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    // Whatever moved the panels (the window, the connection text), the
    // version gives the hints their room again.
    if (watched == panels_[PANEL_HINT] && event->type() == QEvent::Resize) {
        fitVersionPanel();
    }
    if (event->type() == QEvent::StatusTip) {
        setPanelText(PANEL_HINT, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QStatusBar::eventFilter(watched, event);
}
