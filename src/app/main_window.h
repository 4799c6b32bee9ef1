#pragma once

#include "app/language_switch.h"
#include "app/widget_status_label.h"
#include "common/status_slots.h"
#include "common/window_title.h"

#include <QMainWindow>
#include <memory>

class MainStatusBar;
class TFormAbout;

// The program's main window. For now a frame with the menu bar, the status
// bar, the status slots' labels and the About box; the pages and timer loop
// grow into it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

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

signals:
    // The user picked a language from the menu (for the settings to keep).
    void languageChosen(int language);

private:
    void buildStatusSlots();

    WindowTitleState titleState_;
    LanguageHooks languageHooks_;
    MainStatusBar* statusBar_ = nullptr;
    TFormAbout* about_ = nullptr;
    std::unique_ptr<WidgetStatusLabel> connectionLabel_;
    std::unique_ptr<WidgetStatusLabel> resultLabel_;
    std::unique_ptr<WidgetStatusControl> resultGauge_;
    std::unique_ptr<WidgetStatusLabel> congruenceLabel_;
    StatusSlots statusSlots_;
};
