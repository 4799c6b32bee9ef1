#pragma once

#include "app/language_switch.h"
#include "app/widget_status_label.h"
#include "common/status_slots.h"
#include "common/window_title.h"
#include "params/param_state.h"
#include "params/settings_store.h"
#include "params/settings_switch_file.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <string>

class MainStatusBar;
class TFormAbout;

// The program's main window. For now a frame with the menu bar, the status
// bar, the status slots' labels and the About box, which keeps its settings
// between runs; the pages and timer loop grow into it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `arguments`: the command line after the program name.
    explicit MainWindow(const QStringList& arguments = {}, QWidget* parent = nullptr);

    // Rebuilds the caption from the file and link state.
    void UpdateWindowTitle(const WindowTitleState& state);

    // Makes `language` (LanguageIndex value) current and rewrites every text.
    void ChooseLanguage(int language);

    // Where pages and the window's other parts join the language switch.
    LanguageHooks& languageHooks() { return languageHooks_; }

    MainStatusBar& StatusBar1() { return *statusBar_; }

    // The timed messages: connection, result (with CGaugeProgram) and
    // comparison labels.
    StatusSlots& statusSlots() { return statusSlots_; }

    const ParamState& paramState() const { return state_; }
    const TestSwitches& testSwitches() const { return testSwitches_; }
    // The command line asked for no update check this run.
    bool noPatchCheck() const { return noPatchCheck_; }
    // DefaultFile: data.ign in the executable's folder.
    const std::string& defaultFile() const { return defaultFile_; }

Q_SIGNALS:
    // The user picked a language from the menu.
    void languageChosen(int language);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildStatusSlots();
    void FormCreate(const QStringList& arguments);
    void loadSettings();

    WindowTitleState titleState_;
    LanguageHooks languageHooks_;
    MainStatusBar* statusBar_ = nullptr;
    TFormAbout* about_ = nullptr;
    std::unique_ptr<WidgetStatusLabel> connectionLabel_;
    std::unique_ptr<WidgetStatusLabel> resultLabel_;
    std::unique_ptr<WidgetStatusControl> resultGauge_;
    std::unique_ptr<WidgetStatusLabel> congruenceLabel_;
    StatusSlots statusSlots_;

    SettingsFiles settings_;
    ParamState state_;
    AppSettings app_;
    TestSwitches testSwitches_;
    bool noPatchCheck_ = false;
    std::string defaultFile_;
};
