/*
 * Builds the main window and ties the serial link, device session, pages, undo ring, recorder and
 * settings together around one shared parameter state. The constructor makes the parts, lays out
 * the widgets, connects the hooks and then runs FormCreate, which loads defaults and settings,
 * translates the texts and starts the timed loop. From then on work arrives through loop ticks, an
 * application-wide key filter, dropped files and port-sharing messages. Closing stops the loop and
 * the link first, then reads the active page into the state and saves it.
 */
#include "app/main_window.h"

#include "app/about_box.h"
#include "app/build_stamp.h"
#include "app/centre_on_screen.h"
#include "app/com_menu.h"
#include "app/command_line_word.h"
#include "app/dropped_files.h"
#include "app/form_printer.h"
#include "app/link_com_menu_host.h"
#include "app/main_menu.h"
#include "app/main_status_bar.h"
#include "app/message_table.h"
#include "app/monitor_panel.h"
#include "app/pages/page_dispatcher.h"
#include "app/pages/test_page.h"
#include "app/player_panel.h"
#include "app/recent_files.h"
#include "app/status_texts.h"
#include "app/update_check.h"
#include "app/window_hosts.h"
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
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <ostream>
#include <streambuf>
#include <vector>

namespace {

// A first start, before any settings exist: this bike on COM1.
constexpr int START_BIKE_CODE = 20;
constexpr int START_COM_PORT = 1;
constexpr int FORM_WIDTH = 1024;
constexpr int FORM_HEIGHT = 700;
constexpr int GAUGE_WIDTH = 160;
constexpr const char* DEFAULT_FILE_NAME = "data.ign";

// Discards what is written to it: the archive's start-up import has nobody to
// tell its command texts to.
class NullBuffer : public std::streambuf {
protected:
    // No buffer is ever set, so each character written ends up here. Returning a value other than
    // end-of-file reports success and keeps the stream from going into a failed state.
    int overflow(int c) override { return traits_type::not_eof(c); }
};

ScreenRect toScreenRect(const QRect& rect)
{
    // The last two values are the edges x + width and y + height, one past QRect::right() and
    // bottom(): x 0 with width 1920 gives 1920, not 1919.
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

MainWindow::MainWindow(const WindowServices& services, const QStringList& arguments,
                       QWidget* parent)
    : QMainWindow(parent), services_(services), settings_(services.settingsFolder)
{
    // The parts are made in order of need: the session takes the link, and the recorder takes the
    // session's monitor frame. The members are declared in the same order, so destruction runs the
    // other way and a user goes before what it refers to. Keep both orders in step when adding a
    // part.
    link_ = std::make_unique<CCOMCOM>(*services_.serialPorts, *services_.clock);
    FillProtocolPlaceholders(link_->protocolTable(), OWN_PROTOCOL_ROW.protocol,
                             OWN_PROTOCOL_ROW.baud, OWN_PROTOCOL_ROW.probeMs);
    link_->setExpectedType(PROGRAM_VERSION, 0);
    // The link keeps working with slots that get their labels only in FormCreate; statusSlots_ is
    // declared before link_ and so outlives it.
    link_->setStatusSlots(&statusSlots_);
    statusHost_ = std::make_unique<WindowStatusHost>(*this);
    undoHost_ = std::make_unique<WindowUndoHost>(*this);
    undo_ = std::make_unique<UndoRing>(state_, *undoHost_, *statusHost_);
    pageHost_ = std::make_unique<WindowPageHost>(*this);
    pages_ = std::make_unique<PageDispatcher>(state_, *pageHost_, *services_.clock);
    sessionHost_ = std::make_unique<WindowSessionHost>(*this);
    session_ = std::make_unique<DeviceSession>(*link_, state_, *sessionHost_, *statusHost_,
                                               *services_.clock);
    comHost_ = std::make_unique<LinkComMenuHost>(*link_, *session_, state_);
    recorderHost_ = std::make_unique<WindowRecorderHost>(*this);
    recorder_ = std::make_unique<MonitorRecorder>(state_, session_->monitorFrame(), *recorderHost_,
                                                  *statusHost_);
    // A sheet chosen in a map editor is part of the recorded view.
    pages_->mapEditors().SetViewStateLogger([this] { recorder_->LogViewState(); });
    updateHost_ = std::make_unique<WindowUpdateHost>(*this);
    updateCheck_ = new UpdateCheck(*updateHost_, this);
    printHost_ = std::make_unique<WindowPrintHost>(*this);
    printer_ = std::make_unique<FormPrinter>(*printHost_);
    // The steps use widgets that do not exist yet, such as comMenu_. That works because they read
    // the members when called, and the loop is not started before the end of FormCreate.
    loop_ = new MainLoop(*services_.clock, tickSteps(), this);
    // The layout hands out references to pages_, comHost_ and recorder_, so it has to follow their
    // construction.
    buildLayout();

    connectCommands();
    pages_->ConnectLanguageHooks(languageHooks_);
    // These hooks must be set before FormCreate, which already runs the translation through them.
    languageHooks_.updateWindowTitle = [this] { UpdateWindowTitle(titleState_); };
    languageHooks_.refreshStatusSlots = [this] {
        statusSlots_.RefreshStatusTexts();
        showConnectionText();
    };
    languageHooks_.updateMonitor = [this] { showMonitorView(); };
    languageHooks_.updateComMenu = [this] { comMenu_->UpdateComMenu(); };

    FormCreate(arguments);
}

MainWindow::~MainWindow()
{
    // The steps reach into this window's members, so no tick may come once their destruction
    // begins. The key filter is removed for the same reason: it asks pages_.
    loop_->stop();
    qApp->removeEventFilter(this);
    // Closing a shown window takes the focus from its box, and the commit
    // that starts would reach a dispatcher already gone.
    silencePages();
}

RecorderHost& MainWindow::recorderHost()
{
    return *recorderHost_;
}

void MainWindow::silencePages()
{
    // The search covers nested children too, but only those that exist now. Nothing lifts the
    // block again, so this belongs to the shut-down alone.
    for (QWidget* control : pageControl_->findChildren<QWidget*>()) {
        control->blockSignals(true);
    }
}

void MainWindow::buildLayout()
{
    // Has to come first: the lines below look up menus and items by object name, and the results
    // of findChild are used without a null test.
    BuildMainMenu(*menuBar());
    // Kept, since the tick enables them.
    deviceMenuItems_ = {&menuAction("MenuRead"), &menuAction("MenuVerify"),
                        &menuAction("MenuProgram"), &menuAction("MenuReset")};
    comMenu_ = new ComMenu(*menuBar()->findChild<QMenu*>(QStringLiteral("MenuCom")), *comHost_,
                           programMessages(), &statusSlots_);
    recentFiles_ = new RecentFiles(*menuBar()->findChild<QMenu*>(QStringLiteral("MenuFile")),
                                   [this](std::string path) { OpenParamFile(PAGE_ALL, path); });
    auto* bar = new QToolBar;
    addToolBar(Qt::TopToolBarArea, bar);
    tools_ = BuildMainToolBar(*bar);
    statusBar_ = new MainStatusBar;
    setStatusBar(statusBar_);
    about_ = new TFormAbout(this);

    auto* area = new QWidget;
    auto* column = new QVBoxLayout(area);
    buildStatusSlots(*column);
    pageControl_ = new QTabWidget;
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    pages_->BuildPageControl(*pageControl_);
    // The style draws no focus on a tab: Tab goes to the page's controls,
    // and Ctrl+Tab still turns the pages.
    pageControl_->tabBar()->setFocusPolicy(Qt::NoFocus);
    // Taken once the pages exist, so that activePageIndex is right before the first page change is
    // handled.
    activePage_ = pageControl_->currentIndex();
    // The stretch of 1 gives the pages the spare height; the two panels below are added without
    // any.
    column->addWidget(pageControl_, 1);
    // The live monitor panel and the player panel go below the pages.
    monitorPanel_ = new MonitorPanel;
    column->addWidget(monitorPanel_);
    playerPanel_ = new PlayerPanel(*recorder_);
    column->addWidget(playerPanel_);
    setCentralWidget(area);
    resize(FORM_WIDTH, FORM_HEIGHT);
}

void MainWindow::buildStatusSlots(QVBoxLayout& column)
{
    auto* row = new QHBoxLayout;
    column.addLayout(row);
    // Each label keeps its share of the row whatever its text, and the gauge
    // keeps its room while hidden: a status text or the gauge coming and
    // going moves nothing.
    const auto addLabel = [row](const char* name, int share) {
        auto* label = new QLabel;
        label->setObjectName(QString::fromLatin1(name));
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row->addWidget(label, share);
        return label;
    };
    // What the gauge leaves is shared 1:2:2:3. With 800 pixels left after the spacing, LabelCom
    // gets 100, LabelConnection and LabelResult 200 each and LabelCongruence 300.
    comLabel_ = addLabel("LabelCom", 1);
    QLabel* connection = addLabel("LabelConnection", 2);
    QLabel* result = addLabel("LabelResult", 2);
    gauge_ = new QProgressBar;
    gauge_->setObjectName(QStringLiteral("CGaugeProgram"));
    gauge_->setRange(0, 100);
    gauge_->setFixedWidth(GAUGE_WIDTH);
    QSizePolicy keepRoom = gauge_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    gauge_->setSizePolicy(keepRoom);
    row->addWidget(gauge_);
    QLabel* congruence = addLabel("LabelCongruence", 3);
    for (QLabel* label : {connection, result, congruence}) {
        // The slots' background colours need a filled label.
        label->setAutoFillBackground(true);
        label->setContentsMargins(4, 1, 4, 1);
    }

    // The wrappers refer to the widgets without owning them. FormCreate hands them to
    // statusSlots_, so they have to be made before it runs.
    connectionLabel_ = std::make_unique<WidgetStatusLabel>(*connection);
    resultLabel_ = std::make_unique<WidgetStatusLabel>(*result);
    resultGauge_ = std::make_unique<WidgetStatusControl>(*gauge_);
    congruenceLabel_ = std::make_unique<WidgetStatusLabel>(*congruence);
}

// Runs once, at the end of the constructor, and depends on its order: start values, then stored
// settings, then the test port and the command line, and only then the texts, the pages and the
// loop.
void MainWindow::FormCreate(const QStringList& arguments)
{
    NullBuffer discard;
    std::ostream quiet(&discard);
    LoadStartupArchive(quiet, services_.archiveHost, services_.archiveImportSource);

    statusSlots_.InitStatusSlots(connectionLabel_.get(), resultLabel_.get(), resultGauge_.get(),
                                 congruenceLabel_.get());
    testSwitches_ = settings_.ReadTestSwitchFile();
    pages_->InitParameterPages();

    statusBar_->showHintsOf(*this);
    statusBar_->setPanelText(MainStatusBar::PANEL_VERSION,
                             QString::fromStdString(BuildVersionText(CompileDate())));
    showConnectionText();

    // Start values go in before loadSettings, so that what the settings hold can replace them.
    SetFieldRaw(state_.image, field::BikeCode, 0, START_BIKE_CODE);
    state_.comPort = START_COM_PORT;
    SetDefaultParams(state_, PAGE_ALL);

    // Centred before loadSettings, which takes the current geometry as its fallback bounds:
    // without a stored position the window stays in the middle.
    CentreOnScreen(*this);
    defaultFile_ = (services_.programFolder / DEFAULT_FILE_NAME).string();

    loadSettings();
    // A test port of 0 means none was given. The override follows loadSettings, which would
    // otherwise put the stored port back over it.
    if (testSwitches_.testMode && testSwitches_.testComPort != 0) {
        state_.comPort = testSwitches_.testComPort;
        // A number outside the COM range is refused like a stored one.
        ValidateParams(state_);
    }
    // Waits until the port in state_ is settled, since comHost_ works on that same state.
    comHost_->loadFromSettings();
    recentFiles_->setEntries(app_.history);

    const CommandLineWord word = ReadCommandLineWord(arguments);
    // Without a language word the current index stays. Setting it here, ahead of the translation
    // below, lets the first pass already use it.
    if (word.language) {
        SetLanguageIndex(*word.language);
    }
    noPatchCheck_ = word.noPatchCheck;

    UpdateWindowTitle();
    TranslateMainForm(*this, programMessages(), languageHooks_);
    pages_->LoadPages(true);
    // By now state_ holds the defaults and the loaded settings, so the ring does not start from a
    // blank state.
    undo_->InitUndo();
    ApplyLanguage(*this, programMessages(), languageHooks_);
    playerPanel_->applyLanguage(LanguageIndex());
    pages_->LoadPages(false);
    comMenu_->UpdateComMenu();
    // The COM menu has just been updated, so a port change noted during start-up is dropped rather
    // than left for the first tick.
    link_->clearPortListChanged();

    setUpFixedControls();
    state_.limitsChanged = LIMITS_REDRAW | LIMITS_RELAYOUT;
    pages_->UpdatePagesVisibility(false);
    setAcceptDrops(true);

    CheckParamLayout(ProgramLinkLayout());
    session_->CloseDeviceConnection();
    updateMonitor();
    // Offline until the search finds a unit: the device commands start disabled.
    enableDeviceCommands();
    // Needs the server from loadSettings and the flag from the command line, so it cannot move
    // above either.
    updateCheck_->Start(app_.patchServer, noPatchCheck_);
    recorder_->InitPlayer();

    // Messages arrive through the event loop and are passed to the session, which has to exist by
    // now.
    portShare_ = new platform::PortShareServer(
        [this](const platform::PortShareMessage& message) {
            HandlePortShareMessage(message.wParam, message.lParam);
        },
        {}, this);
    // Without the socket (another copy of the program serves it) the port
    // cannot be lent; everything else works.
    portShare_->listen(services_.settingsFolder + platform::PORTSHARE_SOCKET_NAME);

    pages_->mapEditors().SetInitialised(true);
    loop_->setInitialised();
    // Without runTimer the loop is marked initialised but gets no ticks from here; mainLoop()
    // still gives access to it.
    if (services_.runTimer) {
        loop_->start();
    }
    // Installed last, because the filter sees the events of every object in the application and
    // uses the pages and map editors.
    qApp->installEventFilter(this);
}

void MainWindow::setUpFixedControls()
{
    gauge_->setRange(0, 100);
    gauge_->hide();
    // The service menu is hidden through its menuAction, which is the entry in the menu bar; it
    // shows only in test mode.
    menuBar()
        ->findChild<QMenu*>(QStringLiteral("MenuServis"))
        ->menuAction()
        ->setVisible(testSwitches_.testMode);
    pages_->SetUpFixedControls(testSwitches_.testMode);
}

// Wraps each part's periodic work in a callable, so that the loop needs no knowledge of the parts.
// The loop decides the order and timing of the calls, not the order of these assignments.
MainLoop::Steps MainWindow::tickSteps()
{
    MainLoop::Steps steps;
    steps.deviceSessionStep = [this] { session_->DeviceSessionStep(); };
    steps.updateComMenuWhenPortsChanged = [this] { comMenu_->RebuildIfPortsChanged(); };
    steps.commitPendingControlChange = [this] { pages_->CommitPendingControlChange(); };
    steps.pushMonitorToEditors = [this] { pages_->mapEditors().PushMonitorToEditors(); };
    steps.expireStatusSlots = [this] { statusSlots_.ExpireStatusSlots(); };
    steps.updateBaseAdvanceIndicator = [this] { pages_->UpdateBaseAdvanceIndicator(); };
    steps.updateCheckTick = [this] { updateCheck_->Step(*services_.clock); };
    steps.enableDeviceCommands = [this] { enableDeviceCommands(); };
    steps.playTick = [this] { recorder_->PlayTick(); };
    return steps;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A key travels on to the parents when the focused control ignores it;
    // only its first delivery counts, or one press would step twice.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        const auto& key = *static_cast<QKeyEvent*>(event);
        // The window test leaves keys in dialogs and other top-level windows alone. The map
        // editors are asked first, so a key they take never turns a page.
        if (widget != nullptr && widget->window() == this &&
            (pages_->mapEditors().ShortCut(key) || stepPage(key))) {
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::stepPage(const QKeyEvent& key)
{
    // Ctrl+PgDn and Ctrl+PgUp turn the pages; the focused box never sees them.
    if (key.modifiers() != Qt::ControlModifier ||
        (key.key() != Qt::Key_PageDown && key.key() != Qt::Key_PageUp)) {
        return false;
    }
    const int step = key.key() == Qt::Key_PageDown ? 1 : -1;
    const int count = pageControl_->count();
    // Hidden and disabled pages are passed over. With page 2 of 0 to 4 hidden, Ctrl+PgDn on page 1
    // tries 2, then shows 3. There is no wrapping: on the last page the loop body does not run.
    for (int page = pageControl_->currentIndex() + step; page >= 0 && page < count; page += step) {
        if (pageControl_->isTabVisible(page) && pageControl_->isTabEnabled(page)) {
            pageControl_->setCurrentIndex(page);
            break;
        }
    }
    // The key counts as taken even when no page was found, so the focused control does not act on
    // it at either end.
    return true;
}

void MainWindow::enableDeviceCommands()
{
    // Live playback enables the commands without a connected port. A tick step repeats this, so
    // the buttons follow the link without being told of changes.
    const bool available = link_->connectedPort() != 0 || recorder_->playbackLive();
    for (QPushButton* button : {tools_.ButtonRead, tools_.ButtonVerify, tools_.ButtonProgram}) {
        button->setEnabled(available);
    }
    for (QAction* item : deviceMenuItems_) {
        item->setEnabled(available);
    }
}

void MainWindow::loadSettings()
{
    // The current bounds stand where the settings keep none.
    keepBounds(app_, geometry());

    std::vector<ScreenRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens()) {
        monitors.push_back(toScreenRect(screen->availableGeometry()));
    }
    settings_.LoadSettings(state_, app_, monitors);
    setGeometry(app_.left, app_.top, app_.width, app_.height);
    // The stored index may be out of range or name a hidden page, as test pages come and go;
    // showPage then leaves the current page in front.
    showPage(app_.activePageIndex);
    menuAction("MenuMonitorPlayer").setChecked(app_.monitorPlayerVisible);
    playerPanel_->setVisible(app_.monitorPlayerVisible);
}

// The counterpart of loadSettings: collects into app_ what other objects hold, then writes it with
// state_. The caller must have read the active page into state_ and validated it, as FormClose
// does.
void MainWindow::saveSettings()
{
    // The link moves the automatic search's port on as it connects.
    comHost_->storeInSettings();
    app_.activePageIndex = activePageIndex();
    app_.history = recentFiles_->entries();
    // The normal bounds, so that a maximised window comes back to them.
    keepBounds(app_, normalGeometry());
    // A failed save has already told the user.
    settings_.SaveSettings(state_, app_);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The shut-down work runs before the base class handles the event, while the widgets still
    // hold their values.
    FormClose();
    QMainWindow::closeEvent(event);
}

void MainWindow::FormClose()
{
    // A window can receive more than one close event; the flag lets the shut-down and the save
    // happen just once.
    if (closed_) {
        return;
    }
    closed_ = true;
    loop_->stop();
    // The image is read and saved below, once: hiding the window must not
    // commit it again after the settings are saved.
    silencePages();
    recorder_->StopPlayRecord();
    updateCheck_->Stop();
    link_->CloseAllPorts();
    // Brings edits still in the controls into the image. The values are then clamped before
    // saveSettings writes them, so these three calls must keep their order.
    pages_->ReadActivePage();
    ValidateParams(state_);
    saveSettings();
    statusSlots_.FreeStatusTexts();
    portShare_->close();
}

void MainWindow::updateMonitor()
{
    session_->UpdateMonitor();
}

void MainWindow::showPage(int page)
{
    // A hidden sheet would show as an empty page with no tab selected.
    if (page >= 0 && page < pageControl_->count() && pageControl_->isTabVisible(page)) {
        pageControl_->setCurrentIndex(page);
    }
}

void MainWindow::showMonitorView()
{
    // Both views are drawn from the session's monitor view, so the panel and the test page show
    // the same data.
    monitorPanel_->apply(session_->monitorView());
    pages_->testPage().ShowMonitorView(session_->monitorView());
}

void MainWindow::showConnectionText()
{
    statusBar_->setPanelText(MainStatusBar::PANEL_CONNECTION,
                             QString::fromStdString(connectionText()));
}

std::string MainWindow::connectionText() const
{
    // Built afresh from the session on each call, so the language hook can call showConnectionText
    // again to get the text in the new language.
    return BuildConnectionText(session_->connectionState(), session_->identityTexts(),
                               session_->unitVersionText());
}

void MainWindow::pageChanged()
{
    // Moved on first, so that a part asking for the active page during the load or the logging
    // gets the new one.
    activePage_ = pageControl_->currentIndex();
    pages_->LoadPages(false);
    recorder_->LogViewState();
}

void MainWindow::UpdateWindowTitle()
{
    UpdateWindowTitle({state_.currentFile, state_.sameAsFile, link_->linkEnabled()});
}

void MainWindow::UpdateWindowTitle(const WindowTitleState& state)
{
    // Kept so that a language change can rebuild the caption without gathering the state again.
    // The hook passes titleState_ itself, in which case this assignment changes nothing.
    titleState_ = state;
    setWindowTitle(QString::fromStdString(WindowTitle(state)));
}

void MainWindow::ChooseLanguage(int language)
{
    // The index changes first, since the texts are fetched by the current language. The player
    // panel is not reached through the hooks set in this file and is told separately.
    SetLanguageIndex(language);
    ApplyLanguage(*this, programMessages(), languageHooks_);
    playerPanel_->applyLanguage(language);
}

QAction& MainWindow::menuAction(const char* name) const
{
    const QList<QAction*> found = menuBar()->findChildren<QAction*>(QString::fromLatin1(name));
    // A misspelt or doubled name is a fault of the program itself: stop in
    // every build rather than wire a command to the wrong item or to none.
    if (found.size() != 1) {
        qFatal("menu item %s found %lld times", name, static_cast<long long>(found.size()));
    }
    return *found.front();
}

void MainWindow::HandlePortShareMessage(int port, std::uint32_t code)
{
    session_->HandlePortShareMessage(port, code);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the presence of URLs is checked while dragging. Whether one of them is a parameter file
    // is decided on the drop, which is accepted even when nothing gets opened.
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
    // Without a parameter file among the paths nothing happens. With several, one is opened and
    // the rest are ignored.
    if (const std::optional<QString> file = FirstParamFile(paths)) {
        const std::string path = file->toStdString();
        // The dialogs get the path before the file is opened, so they start there however the
        // opening ends.
        setDialogFiles(path);
        OpenParamFile(PAGE_ALL, path);
    }
}
