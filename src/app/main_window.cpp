#include "app/main_window.h"

#include "app/about_box.h"
#include "app/build_stamp.h"
#include "app/centre_on_screen.h"
#include "app/command_line_word.h"
#include "app/main_menu.h"
#include "app/main_status_bar.h"
#include "app/message_table.h"
#include "app/status_texts.h"
#include "common/language_text.h"
#include "params/page_flags.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "params/param_validation.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <vector>

namespace {

// A first start, before any settings exist: this bike on COM1.
constexpr int START_BIKE_CODE = 20;
constexpr int START_COM_PORT = 1;
constexpr int FORM_WIDTH = 1000;
constexpr int FORM_HEIGHT = 600;
constexpr const char* DEFAULT_FILE_NAME = "data.ign";

ScreenRect toScreenRect(const QRect& rect)
{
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

MainWindow::MainWindow(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), settings_(SettingsFiles::InitSettingsPaths())
{
    BuildMainMenu(*menuBar());
    statusBar_ = new MainStatusBar;
    setStatusBar(statusBar_);
    statusBar_->showHintsOf(*this);
    statusBar_->setPanelText(MainStatusBar::PANEL_VERSION,
                             QString::fromStdString(BuildVersionText(CompileDate())));
    statusBar_->setPanelText(MainStatusBar::PANEL_CONNECTION,
                             QString::fromStdString(BuildConnectionText(CONNECTION_NONE, {}, "")));
    about_ = new TFormAbout(this);
    buildStatusSlots();

    connect(findChild<QAction*>(QStringLiteral("MenuAbout")), &QAction::triggered, this,
            [this] { about_->ShowAbout(0); });
    for (int language = 0; language < static_cast<int>(LANGUAGE_MENU_ITEMS.size()); ++language) {
        connect(findChild<QAction*>(QString::fromLatin1(LANGUAGE_MENU_ITEMS[language])),
                &QAction::triggered, this, [this, language] {
                    ChooseLanguage(language);
                    Q_EMIT languageChosen(language);
                });
    }
    languageHooks_.updateWindowTitle = [this] { UpdateWindowTitle(titleState_); };
    languageHooks_.refreshStatusSlots = [this] { statusSlots_.RefreshStatusTexts(); };

    FormCreate(arguments);
}

void MainWindow::FormCreate(const QStringList& arguments)
{
    testSwitches_ = settings_.ReadTestSwitchFile();

    SetFieldRaw(state_.image, field::BikeCode, 0, START_BIKE_CODE);
    state_.comPort = START_COM_PORT;
    SetDefaultParams(state_, PAGE_ALL);

    resize(FORM_WIDTH, FORM_HEIGHT);
    CentreOnScreen(*this);
    defaultFile_ = QDir(QCoreApplication::applicationDirPath())
                       .filePath(QString::fromLatin1(DEFAULT_FILE_NAME))
                       .toStdString();

    loadSettings();
    if (testSwitches_.testMode && testSwitches_.testComPort != 0) {
        state_.comPort = testSwitches_.testComPort;
        // A number outside the COM range is refused like a stored one.
        ValidateParams(state_);
    }

    const CommandLineWord word = ReadCommandLineWord(arguments);
    if (word.language) {
        SetLanguageIndex(*word.language);
    }
    noPatchCheck_ = word.noPatchCheck;

    ApplyLanguage(*this, programMessages(), languageHooks_);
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
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    ValidateParams(state_);
    // The normal bounds, so that a maximised window comes back to them.
    keepBounds(app_, normalGeometry());
    // A failed save has already told the user; closing goes on.
    settings_.SaveSettings(state_, app_);
    QMainWindow::closeEvent(event);
}

void MainWindow::buildStatusSlots()
{
    auto* area = new QWidget;
    auto* column = new QVBoxLayout(area);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    column->addStretch();
    const auto addLabel = [row](const char* name) {
        auto* label = new QLabel;
        label->setObjectName(QString::fromLatin1(name));
        row->addWidget(label);
        return label;
    };
    QLabel* connection = addLabel("LabelConnection");
    QLabel* result = addLabel("LabelResult");
    auto* gauge = new QProgressBar;
    gauge->setObjectName(QStringLiteral("CGaugeProgram"));
    gauge->setRange(0, 100);
    row->addWidget(gauge);
    QLabel* congruence = addLabel("LabelCongruence");
    row->addStretch();
    setCentralWidget(area);

    connectionLabel_ = std::make_unique<WidgetStatusLabel>(*connection);
    resultLabel_ = std::make_unique<WidgetStatusLabel>(*result);
    resultGauge_ = std::make_unique<WidgetStatusControl>(*gauge);
    congruenceLabel_ = std::make_unique<WidgetStatusLabel>(*congruence);
    statusSlots_.InitStatusSlots(connectionLabel_.get(), resultLabel_.get(), resultGauge_.get(),
                                 congruenceLabel_.get());
}

void MainWindow::UpdateWindowTitle(const WindowTitleState& state)
{
    titleState_ = state;
    setWindowTitle(QString::fromStdString(WindowTitle(state)));
}

void MainWindow::ChooseLanguage(int language)
{
    SetLanguageIndex(language);
    ApplyLanguage(*this, programMessages(), languageHooks_);
}
