/*
 * Builds the main window and joins the program's parts: the link to the unit, its session, the
 * pages, undo, the recorder, settings and printing. The constructor creates the parts in order of
 * need, lays out the widgets and ends in FormCreate, which loads the settings and starts the tick.
 * From then on the loop's steps drive the session and the pages, while an application-wide event
 * filter takes the page and undo keys. The parts work on one shared parameter state, state_.
 * FormClose stops the tick first and then saves.
 */
#include "app/window/main_window.h"

#include "app/about/about_box.h"
#include "app/about/build_stamp.h"
#include "app/bars/com_menu.h"
#include "app/bars/link_com_menu_host.h"
#include "app/bars/main_menu.h"
#include "app/bars/main_status_bar.h"
#include "app/bars/recent_files.h"
#include "app/languages/message_table.h"
#include "app/languages/status_texts.h"
#include "app/live/monitor_panel.h"
#include "app/live/player_panel.h"
#include "app/pages/page_dispatcher.h"
#include "app/pages/test_page.h"
#include "app/printing/form_printer.h"
#include "app/update/update_check.h"
#include "app/widgets/centre_on_screen.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/room_reaching_label.h"
#include "app/window/command_line_word.h"
#include "app/window/dropped_files.h"
#include "app/window/window_caption.h"
#include "app/window/window_page_host.h"
#include "app/window/window_print_host.h"
#include "app/window/window_recorder_host.h"
#include "app/window/window_session_host.h"
#include "app/window/window_settings.h"
#include "app/window/window_undo_host.h"
#include "app/window/window_update_host.h"
#include "common/language_text.h"
#include "common/program_version.h"
#include "link/ccomcom.h"
#include "link/device_session.h"
#include "link/link_layout.h"
#include "link/monitor_recorder.h"
#include "link/protocol_codes.h"
#include "link/protocol_table.h"
#include "params/archive_program.h"
#include "params/page_flags.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "params/param_layout.h"
#include "params/param_validation.h"
#include "params/undo_ring.h"
#include "platform/port_share_channel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <iostream>
#include <vector>

namespace {

// A first start, before any settings exist: this bike on COM1.
constexpr int START_BIKE_CODE = 20;
constexpr int START_COM_PORT = 1;
constexpr int FORM_WIDTH = 1024;
constexpr int FORM_HEIGHT = 700;
constexpr int GAUGE_WIDTH = 160;
constexpr const char* DEFAULT_FILE_NAME = "data.ign";

ScreenRect toScreenRect(const QRect& rect)
{
    // The right and bottom edges lie one past the last pixel, where QRect::right() would give one
    // less: a screen at x 0 that is 1920 wide gets 1920 here, not 1919.
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

void keepBounds(AppSettings& app, const QRect& bounds)
{
    app.left = bounds.x();
    app.top = bounds.y();
    app.width = bounds.width();
    app.height = bounds.height();
}

} // namespace

// The order of creation matters. A part passed on as *parts_.name must exist by that line, so
// moving a block up can dereference an empty pointer.
MainWindow::MainWindow(const WindowServices& services, const QStringList& arguments,
                       QWidget* parent)
    : QMainWindow(parent), services_(services)
{
    parts_.link = std::make_unique<CCOMCOM>(*services_.serialPorts, *services_.clock);
    FillProtocolPlaceholders(parts_.link->protocolTable(), OWN_PROTOCOL_ROW.protocol,
                             OWN_PROTOCOL_ROW.baud, OWN_PROTOCOL_ROW.probeMs);
    parts_.link->setExpectedType(PROGRAM_VERSION, 0);
    parts_.link->setStatusSlots(&parts_.statusSlots);
    parts_.caption =
        std::make_unique<WindowCaption>(*this, state_, *parts_.link, parts_.statusSlots);
    parts_.settings = std::make_unique<WindowSettings>(services_.settingsFolder, state_);
    parts_.settings->setGather([this](AppSettings& app) { gatherSettings(app); });
    // The undo host needs the pages, and the pages need the undo ring through their own host. The
    // circle is broken by handing over parts_.pages and its neighbours while they are still empty;
    // they are filled further down, and the host must not use them before that.
    undoHost_ =
        std::make_unique<WindowUndoHost>(state_, parts_.pages, *parts_.settings, parts_.recorder,
                                         parts_.session, parts_.menu, parts_.tools);
    parts_.undo = std::make_unique<UndoRing>(state_, *undoHost_, *parts_.caption);
    pageHost_ = std::make_unique<WindowPageHost>(*parts_.undo, *parts_.link, parts_.tools,
                                                 parts_.session, parts_.recorder, parts_.comMenu,
                                                 [this] { NewParameters(false, 1); });
    parts_.pages = std::make_unique<PageDispatcher>(state_, *pageHost_, *services_.clock);
    sessionHost_ = std::make_unique<WindowSessionHost>(
        *parts_.pages, *parts_.undo, *parts_.settings,
        WindowSessionHost::LateParts{parts_.session, parts_.recorder, parts_.comLabel, parts_.gauge,
                                     parts_.statusBar, parts_.monitorPanel},
        services_.settingsFolder, [this] { ChooseLanguage(LanguageIndex()); });
    parts_.session = std::make_unique<DeviceSession>(*parts_.link, state_, *sessionHost_,
                                                     *parts_.caption, *services_.clock);
    parts_.comHost = std::make_unique<LinkComMenuHost>(*parts_.link, *parts_.session, state_);
    recorderHost_ = std::make_unique<WindowRecorderHost>(
        *parts_.pages, *parts_.link, *parts_.session, [this] { followPlayer(); });
    parts_.recorder =
        std::make_unique<MonitorRecorder>(state_, parts_.session->monitorFrame(), *recorderHost_,
                                          *parts_.caption, *services_.recorderClock);
    // A sheet chosen in a map editor is part of the recorded view.
    parts_.pages->mapEditors().SetViewStateLogger([this] { parts_.recorder->LogViewState(); });
    // Creating the loop does not start it. Its timer runs only from the end of FormCreate, so no
    // timed tick meets a half-built window.
    loop_ = new MainLoop(*services_.clock, tickSteps(), this);
    // Needs the COM host, the pages and the recorder from above, and creates the status bar and
    // the page control that the hosts below are given.
    buildLayout();
    updateHost_ = std::make_unique<WindowUpdateHost>(*parts_.settings, *parts_.statusBar, *this);
    updateCheck_ = new UpdateCheck(*updateHost_, this);
    printHost_ = std::make_unique<WindowPrintHost>(*this, *parts_.pageControl, *parts_.statusBar,
                                                   parts_.tools, *parts_.pages);
    printer_ = std::make_unique<FormPrinter>(*printHost_);

    connectCommands();
    // The hooks are complete before FormCreate, which already translates the window through them.
    parts_.pages->ConnectLanguageHooks(languageHooks_);
    languageHooks_.updateWindowTitle = [this] { parts_.caption->refresh(); };
    languageHooks_.refreshStatusSlots = [this] {
        parts_.statusSlots.RefreshStatusTexts();
        sessionHost_->connectionTextChanged();
    };
    languageHooks_.updateMonitor = [this] {
        sessionHost_->showMonitorView(parts_.session->monitorView());
    };
    languageHooks_.updateComMenu = [this] { parts_.comMenu->UpdateComMenu(); };

    FormCreate(arguments);
}

MainWindow::~MainWindow()
{
    // Runs whether or not the window was closed before; stopping a loop that FormClose has stopped
    // changes nothing.
    loop_->stop();
    // The filter sees the whole application's events and works with the parts, so it has to go
    // before they do.
    qApp->removeEventFilter(this);
    // If the window never painted a frame, the hold from FormCreate is still in place and ends
    // here.
    parts_.settings->release();
    // Closing a shown window takes the focus from its box, and the commit
    // that starts would reach a dispatcher already gone.
    silencePages();
}

// The caption object plays this role itself, so no host member of its own stands behind it.
UnitComparisonHost& MainWindow::comparisonHost()
{
    return *parts_.caption;
}

UndoHost& MainWindow::undoHost()
{
    return *undoHost_;
}

PageHost& MainWindow::pageHost()
{
    return *pageHost_;
}

DeviceSessionHost& MainWindow::sessionHost()
{
    return *sessionHost_;
}

RecorderHost& MainWindow::recorderHost()
{
    return *recorderHost_;
}

UpdateCheckHost& MainWindow::updateHost()
{
    return *updateHost_;
}

FormPrintHost& MainWindow::printHost()
{
    return *printHost_;
}

ComMenuHost& MainWindow::comMenuHost()
{
    return *parts_.comHost;
}

const AppSettings& MainWindow::appSettings() const
{
    return parts_.settings->app();
}

AppSettings& MainWindow::app()
{
    return parts_.settings->app();
}

const TestSwitches& MainWindow::testSwitches() const
{
    return parts_.settings->testSwitches();
}

int MainWindow::activePageIndex() const
{
    return parts_.pages->activePageIndex();
}

// Blocks the signals of the controls that exist under the page control at this moment, nested ones
// included. Nothing here unblocks them again, so it belongs only on the way out; a second call,
// from the destructor after FormClose, does no harm.
void MainWindow::silencePages()
{
    for (QWidget* control : parts_.pageControl->findChildren<QWidget*>()) {
        control->blockSignals(true);
    }
}

// The menu comes first because the COM menu, the recent files and the tool bar are built on its
// entries. Widgets created here without a parent get their owner when they are added to the window
// or to the column's layout.
void MainWindow::buildLayout()
{
    parts_.menu = BuildMainMenu(*menuBar());
    parts_.comMenu =
        new ComMenu(*parts_.menu.MenuCom, *parts_.comHost, programMessages(), &parts_.statusSlots);
    recentFiles_ = new RecentFiles(*parts_.menu.MenuFile,
                                   [this](std::string path) { OpenParamFile(PAGE_ALL, path); });
    auto* bar = new QToolBar;
    addToolBar(Qt::TopToolBarArea, bar);
    parts_.tools = BuildMainToolBar(*bar, parts_.menu);
    parts_.statusBar = new MainStatusBar;
    setStatusBar(parts_.statusBar);
    about_ = new TFormAbout(this);

    auto* area = new QWidget;
    auto* column = new QVBoxLayout(area);
    buildStatusSlots(*column);
    QTabWidget* pageControl = new QTabWidget;
    parts_.pageControl = pageControl;
    pageControl->setObjectName(QStringLiteral("PageControl1"));
    parts_.pages->BuildPageControl(*pageControl);
    // The style draws no focus on a tab: Tab goes to the page's controls,
    // and Ctrl+Tab still turns the pages.
    pageControl->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The stretch of 1 gives the spare height to the pages; the panels below are added without
    // one.
    column->addWidget(pageControl, 1);
    // The live monitor panel and the player panel go below the pages.
    parts_.monitorPanel = new MonitorPanel;
    column->addWidget(parts_.monitorPanel);
    parts_.playerPanel = new PlayerPanel(*parts_.recorder);
    column->addWidget(parts_.playerPanel);
    setCentralWidget(area);
    resize(FORM_WIDTH, FORM_HEIGHT);
}

// The shares 1, 2, 2 and 3 divide the width that the fixed gauge leaves. In a row of 960 pixels,
// spacing aside, the gauge takes 160 and each of the 8 shares is 100 wide, so the slots get 100,
// 200, 200 and 300.
void MainWindow::buildStatusSlots(QVBoxLayout& column)
{
    auto* row = new QHBoxLayout;
    column.addLayout(row);
    // Each label keeps its share of the row whatever its text, and each
    // label and the gauge keep their room while hidden: a status text or the
    // gauge coming and going moves nothing.
    QSizePolicy keepRoom(QSizePolicy::Ignored, QSizePolicy::Fixed);
    keepRoom.setRetainSizeWhenHidden(true);
    // A text longer than its share ends in "…" and shows whole as a tooltip.
    const auto addLabel = [row, keepRoom](const char* name, int share) {
        auto* label = new ElidedLabel;
        label->setObjectName(QString::fromLatin1(name));
        label->setSizePolicy(keepRoom);
        row->addWidget(label, share);
        return label;
    };
    parts_.comLabel = addLabel("LabelCom", 1);
    // The connection label holds a share of the row and reaches over the room
    // of the slots after it while they are empty: a refused port's reason and
    // remedy read whole where the row has room for them.
    auto* connectionShare = new QWidget;
    connectionShare->setSizePolicy(keepRoom);
    row->addWidget(connectionShare, 2);
    // This label stays out of the row's layout and is given the row's parent by hand: its geometry
    // is copied from the share widget's, so both must count in the same parent's coordinates.
    QLabel* connection = new ElidedLabel(column.parentWidget());
    connection->setObjectName(QStringLiteral("LabelConnection"));
    QLabel* result = addLabel("LabelResult", 2);
    auto* gauge = new QProgressBar;
    parts_.gauge = gauge;
    gauge->setObjectName(QStringLiteral("CGaugeProgram"));
    gauge->setRange(0, 100);
    gauge->setFixedWidth(GAUGE_WIDTH);
    QSizePolicy gaugeRoom = gauge->sizePolicy();
    gaugeRoom.setRetainSizeWhenHidden(true);
    gauge->setSizePolicy(gaugeRoom);
    row->addWidget(gauge);
    QLabel* congruence = addLabel("LabelCongruence", 3);
    // Owned by the connection label, its QObject parent, so no pointer is kept here. The list must
    // follow the row from left to right: the gauge's room is free for the text only while the
    // result label is hidden as well.
    new RoomReachingLabel(*connection, *connectionShare, {result, gauge, congruence});
    for (QLabel* label : {connection, result, congruence}) {
        // The slots' background colours need a filled label.
        label->setAutoFillBackground(true);
        label->setContentsMargins(4, 1, 4, 1);
    }
    // The share widget is empty and has no height of its own, and the connection label copies its
    // height, so without this the label would be flat. The hint is asked for after the margins are
    // set because they count towards it.
    connectionShare->setFixedHeight(connection->sizeHint().height());

    // The wrappers are kept as members because FormCreate hands plain pointers to them to the
    // status slots.
    connectionLabel_ = std::make_unique<WidgetStatusLabel>(*connection);
    resultLabel_ = std::make_unique<WidgetStatusLabel>(*result);
    resultGauge_ = std::make_unique<WidgetStatusControl>(*gauge);
    congruenceLabel_ = std::make_unique<WidgetStatusLabel>(*congruence);
}

// Runs once, as the constructor's last step. Later stages override earlier ones: start values,
// then stored settings, then the test port and the command line. The pages are loaded after that,
// and the tick starts near the end.
void MainWindow::FormCreate(const QStringList& arguments)
{
    LoadStartupArchive(std::cout, services_.archiveHost, services_.archiveImportSource);

    parts_.statusSlots.InitStatusSlots(connectionLabel_.get(), resultLabel_.get(),
                                       resultGauge_.get(), congruenceLabel_.get());
    // Has to come before testMode and testComPort are asked for, here and in setUpFixedControls.
    parts_.settings->readTestSwitches();
    parts_.pages->InitParameterPages();

    parts_.statusBar->showHintsOf(*this);
    parts_.statusBar->setPanelText(MainStatusBar::PANEL_VERSION,
                                   QString::fromStdString(BuildVersionText(CompileDate())));
    sessionHost_->connectionTextChanged();

    SetFieldRaw(state_.image, field::BikeCode, 0, START_BIKE_CODE);
    state_.comPort = START_COM_PORT;
    SetDefaultParams(state_, PAGE_ALL);

    CentreOnScreen(*this);
    defaultFile_ = (services_.programFolder / DEFAULT_FILE_NAME).string();

    loadSettings();
    // The test port replaces the stored one in test mode only, and 0 means that none is given.
    if (testSwitches().testMode && testSwitches().testComPort != 0) {
        state_.comPort = testSwitches().testComPort;
        // A number outside the COM range is refused like a stored one.
        ValidateParams(state_);
    }
    parts_.comHost->loadFromSettings();
    recentFiles_->setEntries(app().history);

    const CommandLineWord word = ReadCommandLineWord(arguments);
    // Set after loadSettings, so that the command line wins over the stored language, and before
    // the first translation of the window.
    if (word.language) {
        SetLanguageIndex(*word.language);
    }
    noPatchCheck_ = word.noPatchCheck;

    UpdateWindowTitle();
    TranslateMainForm(*this, programMessages(), languageHooks_);
    parts_.pages->LoadPages(true);
    // The start's snapshot is written once the window has shown its first
    // frame: a safe write waits for the disk, and the user for the window.
    parts_.settings->hold();
    // Tells eventFilter to end the hold after the first paint. FormClose and the destructor end it
    // too, for a window that never gets that far.
    startSaveWaits_ = true;
    parts_.undo->InitUndo();
    ApplyLanguage(*this, programMessages(), languageHooks_);
    parts_.playerPanel->applyLanguage(LanguageIndex());
    parts_.pages->LoadPages(false);
    parts_.comMenu->UpdateComMenu();
    // The menu has just been built from the present ports, so a change noted until now is dropped
    // and gives the first tick no cause to build it again.
    parts_.link->clearPortListChanged();

    setUpFixedControls();
    state_.limitsChanged = LIMITS_REDRAW | LIMITS_RELAYOUT;
    parts_.pages->UpdatePagesVisibility(false);
    setAcceptDrops(true);

    // Checked before the loop starts, and so before the session's first step.
    CheckParamLayout(ProgramLinkLayout());
    parts_.session->CloseDeviceConnection();
    updateMonitor();
    // Offline until the search finds a unit: the device commands start disabled.
    enableDeviceCommands();
    updateCheck_->Start(app().patchServer, noPatchCheck_);
    parts_.recorder->InitPlayer();

    portShare_ = new platform::PortShareServer(
        [this](const platform::PortShareMessage& message) {
            // The message carries the port in wParam and the code in lParam.
            HandlePortShareMessage(message.wParam, message.lParam);
        },
        {}, this);
    // Without the socket (another copy of the program serves it) the port
    // cannot be lent; everything else works.
    portShare_->listen(services_.settingsFolder + platform::PORTSHARE_SOCKET_NAME);

    parts_.pages->mapEditors().SetInitialised(true);
    // From here on a tick runs its steps, so whatever they touch must exist by now. With runTimer
    // off the timer stays still, and ticks come only from direct calls to tick().
    loop_->setInitialised();
    if (services_.runTimer) {
        loop_->start();
    }
    // Installed while the window is still hidden, so that its first paint is not missed. It
    // receives the events of other windows and dialogs as well, which is why eventFilter checks
    // whose window a widget is in.
    qApp->installEventFilter(this);
}

void MainWindow::setUpFixedControls()
{
    parts_.gauge->setRange(0, 100);
    parts_.gauge->hide();
    parts_.menu.MenuServis->menuAction()->setVisible(testSwitches().testMode);
    parts_.pages->SetUpFixedControls(testSwitches().testMode);
}

// The steps reach their parts through this at the time of the tick. That is why the constructor
// can ask for them before the COM menu and the update check exist.
MainLoop::Steps MainWindow::tickSteps()
{
    MainLoop::Steps steps;
    steps.deviceSessionStep = [this] { parts_.session->DeviceSessionStep(); };
    steps.updateComMenuWhenPortsChanged = [this] { parts_.comMenu->RebuildIfPortsChanged(); };
    steps.commitPendingControlChange = [this] { parts_.pages->CommitPendingControlChange(); };
    steps.pushMonitorToEditors = [this] { parts_.pages->mapEditors().PushMonitorToEditors(); };
    steps.expireStatusSlots = [this] { parts_.statusSlots.ExpireStatusSlots(); };
    steps.updateBaseAdvanceIndicator = [this] { parts_.pages->UpdateBaseAdvanceIndicator(); };
    steps.updateCheckTick = [this] { updateCheck_->Step(*services_.clock); };
    steps.enableDeviceCommands = [this] { enableDeviceCommands(); };
    steps.playTick = [this] { parts_.recorder->PlayTick(); };
    return steps;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto* widget = qobject_cast<QWidget*>(watched);
    // A paint of any widget in this window counts as the first frame. The zero timer moves the
    // release past the paint event now being handled, and with this as its context it is dropped
    // if the window goes first.
    if (startSaveWaits_ && event->type() == QEvent::Paint && widget != nullptr &&
        widget->window() == this) {
        startSaveWaits_ = false;
        QTimer::singleShot(0, this, [this] { parts_.settings->release(); });
    }
    // Undo and Redo are the window's wherever the focus is on the pages: a
    // box's edit would take Ctrl+Z for its own text. Their keys come on as
    // key presses, taken below whether or not the commands are enabled yet.
    if (event->type() == QEvent::ShortcutOverride && widget != nullptr &&
        parts_.pageControl->isAncestorOf(widget) &&
        isUndoOrRedoKey(*static_cast<QKeyEvent*>(event))) {
        // In Qt an accepted ShortcutOverride keeps the key from firing a shortcut, and the key is
        // delivered as an ordinary press instead.
        event->accept();
        return true;
    }
    // A key travels on to the parents when the focused control ignores it;
    // only its first delivery counts, or one press would step twice.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // The order is the priority: the map editors are asked first, then the page keys, then
        // undo and redo. The first to take the key ends the search, and the focused control does
        // not get it.
        if (widget != nullptr && widget->window() == this &&
            (parts_.pages->mapEditors().ShortCut(key) || stepPage(key) ||
             undoOrRedoKey(*widget, key))) {
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Compares with the shortcuts of the menu items themselves, so a shortcut changed there is
// followed here.
bool MainWindow::isUndoOrRedoKey(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    return pressed == parts_.menu.MenuZpet->shortcut() ||
           pressed == parts_.menu.MenuZnovu->shortcut();
}

bool MainWindow::undoOrRedoKey(const QWidget& focused, const QKeyEvent& key)
{
    // With the focus outside the pages the key is left alone, and the menu's own shortcut can act
    // on it.
    if (!parts_.pageControl->isAncestorOf(&focused)) {
        return false;
    }
    const QKeySequence pressed(key.keyCombination());
    if (pressed == parts_.menu.MenuZpet->shortcut()) {
        SpeedButtonZpetClick();
    } else if (pressed == parts_.menu.MenuZnovu->shortcut()) {
        SpeedButtonZnovuClick();
    } else {
        return false;
    }
    return true;
}

// The recorder's host is given this as its callback. It brings the player panel, the pages and the
// undo buttons into line with the recorder; while playback is live the pages cannot be edited.
void MainWindow::followPlayer()
{
    parts_.playerPanel->UpdatePlayerControls();
    parts_.pages->SetEditable(!parts_.recorder->playbackLive());
    parts_.undo->UpdateUndoButtons();
}

bool MainWindow::stepPage(const QKeyEvent& key)
{
    // Ctrl+PgDn and Ctrl+PgUp turn the pages; Ctrl+Tab and Ctrl+Shift+Tab
    // too, and come round from the last page to the first. The focused box
    // never sees them.
    const bool pageKey = key.modifiers() == Qt::ControlModifier &&
                         (key.key() == Qt::Key_PageDown || key.key() == Qt::Key_PageUp);
    // Shift with Tab may arrive as Key_Backtab or as Key_Tab with Shift held. Both are accepted,
    // and both turn backwards below.
    const bool tabKey = (key.modifiers() & ~Qt::ShiftModifier) == Qt::ControlModifier &&
                        (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab);
    if (!pageKey && !tabKey) {
        return false;
    }
    const bool forward = key.key() == Qt::Key_PageDown ||
                         (key.key() == Qt::Key_Tab && key.modifiers() == Qt::ControlModifier);
    const int step = forward ? 1 : -1;
    const int count = parts_.pageControl->count();
    int page = parts_.pageControl->currentIndex();
    // Tries each other page at most once, passing over hidden and disabled tabs, so it ends even
    // when no other page can be shown.
    for (int tried = 1; tried < count; ++tried) {
        page += step;
        if (tabKey) {
            // Adding count keeps the remainder from going negative. With 5 tabs, forward from page
            // 4 gives (5 + 5) % 5 = 0, and backward from page 0 gives (-1 + 5) % 5 = 4.
            page = (page + count) % count;
        } else if (page < 0 || page >= count) {
            break;
        }
        if (parts_.pageControl->isTabVisible(page) && parts_.pageControl->isTabEnabled(page)) {
            parts_.pageControl->setCurrentIndex(page);
            break;
        }
    }
    // The key counts as used even when no page was turned, for example Ctrl+PgDn on the last page.
    return true;
}

void MainWindow::enableDeviceCommands()
{
    // Port 0 means that nothing is connected; live playback enables the commands even then.
    const bool available = parts_.link->connectedPort() != 0 || parts_.recorder->playbackLive();
    // Runs every tick: the buttons and items change only when the state does.
    if (deviceCommandsEnabled_ == available) {
        return;
    }
    deviceCommandsEnabled_ = available;
    parts_.menu.setDeviceCommandsEnabled(available);
}

void MainWindow::loadSettings()
{
    // The current bounds stand where the settings keep none.
    keepBounds(app(), geometry());

    std::vector<ScreenRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens()) {
        monitors.push_back(toScreenRect(screen->availableGeometry()));
    }
    parts_.settings->files().LoadSettings(state_, app(), monitors);
    setGeometry(app().left, app().top, app().width, app().height);
    parts_.pages->ShowPage(app().activePageIndex);
    // The menu's mark and the panel are both set from the stored flag, so that they agree from the
    // start.
    parts_.menu.MenuMonitorPlayer->setChecked(app().monitorPlayerVisible);
    parts_.playerPanel->setVisible(app().monitorPlayerVisible);
}

// The constructor registers this with the settings as their gather callback. It fills in what is
// kept elsewhere while the program runs: the port, the active page, the recent files and the
// window's bounds.
void MainWindow::gatherSettings(AppSettings& app)
{
    // The link moves the automatic search's port on as it connects.
    parts_.comHost->storeInSettings();
    app.activePageIndex = activePageIndex();
    app.history = recentFiles_->entries();
    // The normal bounds, so that a maximised window comes back to them.
    keepBounds(app, normalGeometry());
}

void MainWindow::saveSettings()
{
    parts_.settings->save();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void MainWindow::FormClose()
{
    // A close can come more than once, as the shut-down routine set in main closes the window too;
    // the work below must run only the first time.
    if (closed_) {
        return;
    }
    closed_ = true;
    loop_->stop();
    // The image is read and saved below, once: hiding the window must not
    // commit it again after the settings are saved.
    silencePages();
    parts_.recorder->StopPlayRecord();
    updateCheck_->Stop();
    parts_.link->CloseAllPorts();
    // The active page may still hold an edit that has not reached the image. It is read in and
    // validated before the save, so that the settings get the checked values.
    parts_.pages->ReadActivePage();
    ValidateParams(state_);
    // A window closed before its first paint still has the hold from FormCreate, which must end
    // before the save below.
    parts_.settings->release();
    saveSettings();
    parts_.statusSlots.FreeStatusTexts();
    portShare_->close();
}

void MainWindow::updateMonitor()
{
    parts_.session->UpdateMonitor();
}

void MainWindow::UpdateWindowTitle()
{
    parts_.caption->update();
}

void MainWindow::UpdateWindowTitle(const WindowTitleState& state)
{
    parts_.caption->show(state);
}

// The index is set first because the texts are then chosen by it. There is no early return for an
// unchanged language: the session host calls this with the current one to apply the texts again.
// The player panel is told separately.
void MainWindow::ChooseLanguage(int language)
{
    SetLanguageIndex(language);
    ApplyLanguage(*this, programMessages(), languageHooks_);
    parts_.playerPanel->applyLanguage(language);
}

void MainWindow::HandlePortShareMessage(int port, std::uint32_t code)
{
    parts_.session->HandlePortShareMessage(port, code);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag with URLs is welcomed; whether a parameter file is among them is decided only at
    // the drop.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event)
{
    HandleDroppedFiles(LocalFilesOf(event->mimeData()->urls()));
    event->acceptProposedAction();
}

void MainWindow::HandleDroppedFiles(const QStringList& paths)
{
    // Opens one file at most: further parameter files in the same drop are ignored, and a drop
    // without any changes nothing.
    if (const std::optional<QString> file = FirstParamFile(paths)) {
        const std::string path = file->toStdString();
        setDialogFiles(path);
        OpenParamFile(PAGE_ALL, path);
    }
}
