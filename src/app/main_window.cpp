#include "app/main_window.h"

#include "app/about_box.h"
#include "app/build_stamp.h"
#include "app/main_menu.h"
#include "app/main_status_bar.h"
#include "app/message_table.h"
#include "app/status_texts.h"
#include "common/language_text.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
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
    const std::pair<const char*, int> languageItems[] = {{"MenuEnglish", LANGUAGE_ENGLISH},
                                                         {"MenuGerman", LANGUAGE_GERMAN},
                                                         {"MenuCzech", LANGUAGE_CZECH}};
    for (const auto& [name, language] : languageItems) {
        connect(findChild<QAction*>(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, language = language] {
                    ChooseLanguage(language);
                    emit languageChosen(language);
                });
    }
    languageHooks_.updateWindowTitle = [this] { UpdateWindowTitle(titleState_); };
    languageHooks_.refreshStatusSlots = [this] { statusSlots_.RefreshStatusTexts(); };

    ApplyLanguage(*this, programMessages(), languageHooks_);
    resize(1000, 600);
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
