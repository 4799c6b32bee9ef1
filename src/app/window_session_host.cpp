/*
 * Turns the device session's notifications into changes of the window's labels, gauge, pages, undo
 * ring and recorder, and answers its questions about playback and service mode. Most calls go
 * straight to one part in WindowParts. A monitor change goes to the displays and then to the
 * recorder, and a calibration value leaves through a socket in the settings folder.
 */
#include "app/window_session_host.h"

#include "app/gauge_value.h"
#include "app/message_table.h"
#include "app/pages/page_dispatcher.h"
#include "app/palette_colour.h"
#include "app/window_parts.h"
#include "app/window_settings.h"
#include "common/message_boxes.h"
#include "common/qt_colour.h"
#include "link/monitor_recorder.h"
#include "params/undo_ring.h"
#include "platform/port_share_channel.h"

#include <QLabel>
#include <QProgressBar>

WindowSessionHost::WindowSessionHost(WindowParts& parts, std::string settingsFolder,
                                     std::function<void()> applyLanguage)
    : parts_(parts), settingsFolder_(std::move(settingsFolder)),
      applyLanguage_(std::move(applyLanguage))
{
}

void WindowSessionHost::setComLabel(const std::string& text)
{
    parts_.comLabel->setText(QString::fromStdString(text));
}

void WindowSessionHost::setProgressGauge(const ProgressGauge& gauge)
{
    QProgressBar& bar = *parts_.gauge;
    // The bar's own maximum is handed back in, because the gauge data brings a position but no
    // range.
    SetGaugeValue(bar, bar.maximum(), gauge.position);
    // Without a colour the bar keeps the one set by an earlier call.
    if (gauge.color) {
        SetPaletteColour(bar, QPalette::Highlight, QtColour(*gauge.color));
    }
    // False does not hide the bar; it leaves the visibility as it was.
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
    parts_.pages->LoadPages(false);
}

void WindowSessionHost::recordParamChange()
{
    parts_.undo->RecordParamChange();
}

void WindowSessionHost::unitConnected()
{
    parts_.recorder->UnitConnected();
}

void WindowSessionHost::pcSetInUnit(const ParamImage& set)
{
    parts_.recorder->KeepPcSet(set);
}

void WindowSessionHost::endNewInstallation()
{
    parts_.settings->endNewInstallation();
}

void WindowSessionHost::connectionTextChanged()
{
    parts_.showConnectionText();
}

void WindowSessionHost::monitorChanged(const MonitorView& view)
{
    parts_.showMonitorView(view);
    // The recorder is called after the displays have been given the view. It gets no view itself,
    // so it has to take the frame's data from elsewhere.
    parts_.recorder->LogMonitorFrame();
}

void WindowSessionHost::updatePagesVisibility()
{
    parts_.pages->UpdatePagesVisibility(false);
}

bool WindowSessionHost::playbackLive() const
{
    return parts_.recorder->playbackLive();
}

bool WindowSessionHost::serviceMode() const
{
    return parts_.settings->testSwitches().testMode;
}

void WindowSessionHost::postCalibrationValue(int value)
{
    // Nobody listening is normal: the calibration tool is not always running.
    platform::PostPortShareMessage(settingsFolder_ + platform::CALIBRATION_SOCKET_NAME,
                                   {value, platform::PORTSHARE_CALIBRATION});
}

void WindowSessionHost::applyLanguage()
{
    // Throws std::bad_function_call if the constructor was given an empty function.
    applyLanguage_();
}
