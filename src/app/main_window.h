#pragma once

#include "app/language_switch.h"
#include "common/window_title.h"

#include <QMainWindow>

class MainStatusBar;
class TFormAbout;

// The program's main window. For now a frame with the menu bar, the status
// bar and the About box; the pages and timer loop grow into it.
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

signals:
    // The user picked a language from the menu (for the settings to keep).
    void languageChosen(int language);

private:
    WindowTitleState titleState_;
    LanguageHooks languageHooks_;
    MainStatusBar* statusBar_ = nullptr;
    TFormAbout* about_ = nullptr;
};
