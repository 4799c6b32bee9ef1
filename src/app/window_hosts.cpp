/*
 * Implements the host classes through which the undo ring, the device session, the pages, the
 * recorder, the update check and printing reach the main window. A call comes in from one part and
 * goes out through window_ to another, so a monitor change reported by the session ends up both on
 * the display and in the recorder. The hosts here use the state of the window rather than copies
 * of it. The window's part pointers are used without a check, so a part must be built before a
 * call that needs it.
 */
#include "app/window_hosts.h"

#include "app/build_stamp.h"
#include "app/com_menu.h"
#include "app/main_status_bar.h"
#include "app/main_window.h"
#include "app/pages/page_dispatcher.h"
#include "app/player_panel.h"
#include "app/status_texts.h"
#include "common/language_text.h"
#include "common/message_boxes.h"
#include "common/qt_colour.h"
#include "link/ccomcom.h"
#include "link/device_session.h"
#include "link/monitor_recorder.h"
#include "mapedit/tab.h"
#include "platform/port_share_channel.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QToolButton>

void WindowStatusHost::updateWindowTitle()
{
    window_.UpdateWindowTitle();
}

void WindowStatusHost::showStatusText(int slot, std::optional<std::string_view> text,
                                      int durationMs, TColor fontColor, TColor backgroundColor,
                                      int priority)
{
    window_.statusSlots().ShowStatusText(slot, text, durationMs, fontColor, backgroundColor,
                                         priority);
}

void WindowSessionHost::setComLabel(const std::string& text)
{
    window_.comLabel_->setText(QString::fromStdString(text));
}

void WindowSessionHost::setProgressGauge(const ProgressGauge& gauge)
{
    QProgressBar& bar = *window_.gauge_;
    // QProgressBar ignores a value outside its minimum and maximum, so such a position would leave
    // the gauge where it was.
    bar.setValue(gauge.position);
    if (gauge.color) {
        // The palette is copied, changed in one role and set again, which leaves the bar's other
        // colours alone. Without a colour in the request the present one stays.
        QPalette palette = bar.palette();
        palette.setColor(QPalette::Highlight, QtColour(*gauge.color));
        bar.setPalette(palette);
    }
    // Show only ever reveals the bar; false does not hide it.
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
    return window_.message(number);
}

void WindowSessionHost::loadActivePage()
{
    window_.pages_->LoadPages(false);
}

void WindowSessionHost::recordParamChange()
{
    window_.undo_->RecordParamChange();
}

// Clears the mark before saving, so that the cleared value is what gets saved. A second call finds
// 0 and saves nothing.
void WindowSessionHost::endNewInstallation()
{
    if (window_.app_.newInstallation != 0) {
        window_.app_.newInstallation = 0;
        window_.saveSettings();
    }
}

void WindowSessionHost::connectionTextChanged()
{
    window_.showConnectionText();
}

// Refreshes the display and then logs one frame for each change reported.
void WindowSessionHost::monitorChanged()
{
    window_.showMonitorView();
    window_.recorder_->LogMonitorFrame();
}

void WindowSessionHost::updatePagesVisibility()
{
    window_.pages_->UpdatePagesVisibility(false);
}

bool WindowSessionHost::playbackLive() const
{
    return window_.recorder_->playbackLive();
}

bool WindowSessionHost::serviceMode() const
{
    return window_.testSwitches_.testMode;
}

void WindowSessionHost::postCalibrationValue(int value)
{
    // Nobody listening is normal: the calibration tool is not always running.
    platform::PostPortShareMessage(window_.services_.settingsFolder +
                                       platform::CALIBRATION_SOCKET_NAME,
                                   {value, platform::PORTSHARE_CALIBRATION});
}

// Feeds LanguageIndex() back into ChooseLanguage(), so the window follows the index as it stands
// at the time of the call.
void WindowSessionHost::applyLanguage()
{
    window_.ChooseLanguage(LanguageIndex());
}

int WindowUndoHost::activePageIndex() const
{
    return window_.activePageIndex();
}

void WindowUndoHost::saveSettings()
{
    window_.saveSettings();
}

void WindowUndoHost::recordPcImage(const ParamImage& /*image*/)
{
    // The recorder logs the window's image, which is the one recorded.
    window_.recorder_->LogParamImage(0);
}

void WindowUndoHost::loadActivePage()
{
    window_.pages_->LoadPages(false);
}

void WindowUndoHost::showPage(int page)
{
    window_.showPage(page);
}

// Undo and redo each have a tool button and a menu action. Both are set here from the same flag,
// so a control added for either belongs here too.
void WindowUndoHost::setUndoControls(bool undoEnabled, bool redoEnabled)
{
    window_.tools_.SpeedButtonZpet->setEnabled(undoEnabled);
    window_.tools_.SpeedButtonZnovu->setEnabled(redoEnabled);
    window_.menuAction("MenuZpet").setEnabled(undoEnabled);
    window_.menuAction("MenuZnovu").setEnabled(redoEnabled);
}

// The check box itself holds this setting, so the answer follows the user's click with no copy to
// keep in step.
bool WindowUndoHost::programAfterChange() const
{
    return window_.tools_.CheckBoxProgHned->isChecked();
}

void WindowUndoHost::focusProgramAfterChange()
{
    window_.tools_.CheckBoxProgHned->setFocus();
}

void WindowUndoHost::requestProgramChanged()
{
    // Set before the request is posted, so that whoever handles the request finds the flag already
    // false.
    window_.session_->setProgramAll(false);
    window_.postRequest(SESSION_PROGRAM_CHANGED);
}

int WindowPageHost::activePageIndex() const
{
    return window_.activePageIndex();
}

void WindowPageHost::recordParamChangeAndProgram()
{
    // During a playback the pages show the recording's set, which Stop
    // replaces by the tuner's: it must reach neither the undo ring nor the unit.
    if (window_.recorder_->playbackLive()) {
        return;
    }
    window_.undo_->RecordParamChangeAndProgram();
}

void WindowPageHost::updateMonitor()
{
    window_.updateMonitor();
}

void WindowPageHost::buildComMenu()
{
    window_.comMenu_->UpdateComMenu();
}

// To be called after the box changes, since the colour is worked out from its state at that
// moment. The empty style sheet removes the red again.
void WindowPageHost::updateProgramAfterChangeColour()
{
    QCheckBox& box = *window_.tools_.CheckBoxProgHned;
    // Red while every change goes straight to the unit.
    box.setStyleSheet(box.isChecked() ? QStringLiteral("QCheckBox { background-color: red; }")
                                      : QString());
}

void WindowPageHost::focusProgramAfterChange()
{
    window_.tools_.CheckBoxProgHned->setFocus();
}

void WindowPageHost::newParametersWithoutAsking()
{
    window_.NewParameters(false, 1);
}

// Port number 0 stands for no connection.
bool WindowPageHost::connected() const
{
    return window_.link_->connectedPort() != 0;
}

bool WindowPageHost::monitorLive() const
{
    return window_.session_->monitorLive();
}

const MonitorLiveValues& WindowPageHost::liveValues() const
{
    return window_.session_->liveValues();
}

// The reference is mutable: what a page sets through it lands in the object the session returned,
// with no call to hand it back.
TestCommandBits& WindowPageHost::testCommandBits()
{
    return window_.session_->testCommandBits();
}

std::string WindowRecorderHost::versionText() const
{
    return BuildVersionText(CompileDate());
}

std::string WindowRecorderHost::connectionText() const
{
    return window_.connectionText();
}

int WindowRecorderHost::connectedPort() const
{
    return window_.link_->connectedPort();
}

std::array<ScreenBox, IGNLOG_MONITOR_COUNT> WindowRecorderHost::screens() const
{
    std::array<ScreenBox, IGNLOG_MONITOR_COUNT> boxes{};
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Both limits are needed: the array has a fixed size, and the machine may have fewer or more
    // screens. Surplus screens are left out and surplus boxes stay as initialised.
    for (int i = 0; i < IGNLOG_MONITOR_COUNT && i < screens.size(); ++i) {
        const QRect area = screens[i]->geometry();
        // The order is x, width, y, height, unlike QRect's own. A 1280 by 1024 screen to the right
        // of a 1920 wide one, tops level, gives {1920, 1280, 0, 1024}.
        boxes[i] = {area.x(), area.width(), area.y(), area.height()};
    }
    return boxes;
}

int WindowRecorderHost::activePageIndex() const
{
    return window_.activePageIndex();
}

// Editors are numbered by their place in the list, so valid numbers for the calls below run from 0
// to this count less one.
int WindowRecorderHost::mapEditorCount() const
{
    return static_cast<int>(window_.pages_->mapEditors().editors().size());
}

// The number is not checked here: the caller must keep it within mapEditorCount(). A negative one
// would turn into a huge index in the cast.
int WindowRecorderHost::mapEditorOwnerTag(int editor) const
{
    return window_.pages_->mapEditors().editors()[static_cast<std::size_t>(editor)]->OwnerTag;
}

int WindowRecorderHost::mapEditorSheet(int editor) const
{
    // Takes the same editor number as mapEditorOwnerTag(), under the same limits.
    return window_.pages_->mapEditors()
        .editors()[static_cast<std::size_t>(editor)]
        ->CurrentSheetIndex;
}

void WindowRecorderHost::showPage(int page)
{
    window_.showPage(page);
}

// The counterpart of mapEditorSheet(): a sheet number read there can be given back here to return
// the same editor to it, as long as the list of editors has not changed.
void WindowRecorderHost::selectMapEditorSheet(int editor, int sheet)
{
    window_.pages_->mapEditors().editors()[static_cast<std::size_t>(editor)]->SelectSheet(sheet);
}

// Passes false where loadAllPages() passes true, and does not push the limits to the map editors.
void WindowRecorderHost::loadActivePage()
{
    window_.pages_->LoadPages(false);
}

void WindowRecorderHost::loadAllPages()
{
    // The pages are loaded first, so that the limits pushed below follow the newly loaded set.
    window_.pages_->LoadPages(true);
    // At once, not on the next tick: a sheet tab clicked meanwhile would take
    // the recording's lines back into the image.
    window_.pages_->mapEditors().PushLimits(LIMITS_REDRAW);
}

void WindowRecorderHost::updateMonitor()
{
    window_.updateMonitor();
}

void WindowRecorderHost::playerChanged()
{
    window_.playerPanel_->UpdatePlayerControls();
}

void WindowUpdateHost::ShowUpdateStatus(const QString& text)
{
    window_.statusBar_->setPanelText(MainStatusBar::PANEL_HINT, text);
}

int WindowUpdateHost::DeclinedUpdate() const
{
    return window_.app_.declinedUpdate;
}

// The number goes into the window's settings before the save, so that the save includes it.
void WindowUpdateHost::SetDeclinedUpdate(int number)
{
    window_.app_.declinedUpdate = number;
    window_.saveSettings();
}

QWidget& WindowUpdateHost::UpdateDialogOwner()
{
    return window_;
}

QWidget& WindowPrintHost::printedForm()
{
    return window_;
}

QWidget* WindowPrintHost::statusBar()
{
    return window_.statusBar_;
}

QTabWidget& WindowPrintHost::pageControl()
{
    return *window_.pageControl_;
}

std::array<QWidget*, 5> WindowPrintHost::toolControls()
{
    const auto named = [this](const char* name) {
        // findChild() searches the whole tree under the window and gives null when no widget has
        // the name. Renaming one of these controls in the layout therefore means renaming it here.
        return window_.findChild<QWidget*>(QString::fromLatin1(name));
    };
    // The tool bar stands where the form had its tool-bar group box.
    return {named("LabelPocetProgramovani"), named("ToolBar1"), window_.tools_.CheckBoxProgHned,
            named("LabelConnection"), named("LabelCongruence")};
}

void WindowPrintHost::focusProgramAfterChange()
{
    window_.tools_.CheckBoxProgHned->setFocus();
}

void WindowPrintHost::loadAllPages()
{
    window_.pages_->LoadPages(true);
}
