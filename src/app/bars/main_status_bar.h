#pragma once

#include <QStatusBar>
#include <array>

class StatusPanel;

// The main window's status bar (StatusBar1): five panels holding the hint of
// the control under the mouse, "EXE", the version text, "HEX" and the
// connection text, on one line whatever the texts. The connection text is
// shown whole; the hints take the width left and end in "…" where they do
// not fit.
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int PANEL_HINT = 0;
    static constexpr int PANEL_VERSION = 2;
    static constexpr int PANEL_CONNECTION = 4;
    static constexpr int PANEL_COUNT = 5;

    explicit MainStatusBar(QWidget* parent = nullptr);

    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    StatusPanel* panel(int panel) const;

    // Shows the hints (status tips) that reach `window` in panel 0 instead of
    // as a message over all panels; an empty hint empties the panel.
    void showHintsOf(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The version panel takes only what the hints leave when they have the
    // room of the longest drag text, up to its own width.
    void fitVersionPanel();

    std::array<StatusPanel*, PANEL_COUNT> panels_{};
};
