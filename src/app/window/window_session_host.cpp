/*
 * Carries the device session's reports to the parts of the window that show, record or store them,
 * and answers its questions about playback, service mode and message texts. Parts built before
 * this host are held directly; later ones are reached through late_, whose references follow the
 * owners' pointers. Those pointers are used without a check, so the parts must exist before the
 * session calls in.
 */
#include "app/window/window_session_host.h"

#include "app/bars/main_status_bar.h"
#include "app/languages/message_table.h"
#include "app/languages/status_texts.h"
#include "app/live/gauge_value.h"
#include "app/live/monitor_panel.h"
#include "app/pages/page_dispatcher.h"
#include "app/pages/test_page.h"
#include "app/widgets/palette_colour.h"
#include "app/window/window_settings.h"
#include "common/message_boxes.h"
#include "common/qt_colour.h"
#include "link/monitor_recorder.h"
#include "params/undo_ring.h"
#include "platform/port_share_channel.h"

#include <QLabel>
#include <QProgressBar>

// Copying the LateParts copies its references, so the struct passed in may be a temporary, but the
// pointer variables it refers to must outlive this host.
WindowSessionHost::WindowSessionHost(PageDispatcher& pages, UndoRing& undo,
                                     WindowSettings& settings, const LateParts& late,
                                     std::string settingsFolder,
                                     std::function<void()> applyLanguage)
    : pages_(pages), undo_(undo), settings_(settings), late_(late),
      settingsFolder_(std::move(settingsFolder)), applyLanguage_(std::move(applyLanguage))
{
}

void WindowSessionHost::setComLabel(const std::string& text)
{
    late_.comLabel->setText(QString::fromStdString(text));
}

// Colour and visibility change only on request: without a colour the bar keeps its present one,
// and a false show leaves a visible bar visible.
void WindowSessionHost::setProgressGauge(const ProgressGauge& gauge)
{
    QProgressBar& bar = *late_.gauge;
    SetGaugeValue(bar, bar.maximum(), gauge.position);
    if (gauge.color) {
        SetPaletteColour(bar, QPalette::Highlight, QtColour(*gauge.color));
    }
    if (gauge.show) {
        bar.show();
    }
}

void WindowSessionHost::showMessage(const std::string& text)
{
    ShowMessageBox(text, "");
}

std::string WindowSessionHost::messageText(int number) const
{
    return programMessages().Message(number);
}

void WindowSessionHost::loadActivePage()
{
    pages_.LoadPages(false);
}

void WindowSessionHost::recordParamChange()
{
    undo_.RecordParamChange();
}

void WindowSessionHost::unitConnected()
{
    late_.recorder->UnitConnected();
}

void WindowSessionHost::pcSetInUnit(const ParamImage& set)
{
    late_.recorder->KeepPcSet(set);
}

void WindowSessionHost::endNewInstallation()
{
    settings_.endNewInstallation();
}

// The text is made afresh from the session at each call, so the session reports only that
// something changed.
void WindowSessionHost::connectionTextChanged()
{
    late_.statusBar->setPanelText(MainStatusBar::PANEL_CONNECTION,
                                  QString::fromStdString(SessionConnectionText(*late_.session)));
}

// Shows the view and has the recorder log a frame. Call showMonitorView() instead to change the
// display without logging.
void WindowSessionHost::monitorChanged(const MonitorView& view)
{
    showMonitorView(view);
    late_.recorder->LogMonitorFrame();
}

void WindowSessionHost::showMonitorView(const MonitorView& view)
{
    late_.monitorPanel->apply(view);
    pages_.testPage().ShowMonitorView(view);
}

void WindowSessionHost::updatePagesVisibility()
{
    pages_.UpdatePagesVisibility(false);
}

bool WindowSessionHost::playbackLive() const
{
    return late_.recorder->playbackLive();
}

bool WindowSessionHost::serviceMode() const
{
    return settings_.testSwitches().testMode;
}

void WindowSessionHost::postCalibrationValue(int value)
{
    // Nobody listening is normal: the calibration tool is not always running.
    platform::PostPortShareMessage(settingsFolder_ + platform::CALIBRATION_SOCKET_NAME,
                                   {value, platform::PORTSHARE_CALIBRATION});
}

void WindowSessionHost::applyLanguage()
{
    applyLanguage_();
}
