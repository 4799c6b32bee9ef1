#pragma once

#include "link/monitor_recorder.h"

#include <QGroupBox>
#include <QString>
#include <filesystem>
#include <functional>

class QLabel;
class QScrollBar;
class QToolButton;

// The monitor player panel (GroupBoxPlayer): Record, Play, Pause and Stop,
// the scroll bar through a playback and the position and file labels. It
// drives the recorder and shows its state; the window calls
// UpdatePlayerControls when the recorder reports a change.
class PlayerPanel : public QGroupBox {
    Q_OBJECT
public:
    // Asks for the file to record into (forRecording) or to play; an empty
    // path when the user cancels.
    using FileChooser = std::function<std::filesystem::path(bool forRecording)>;

    PlayerPanel(MonitorRecorder& recorder, FileChooser chooseFile, QWidget* parent = nullptr);

    // Shows the recorder's state: enabled buttons, scroll bar and labels.
    void UpdatePlayerControls();
    // The caption and hints in `language` (LanguageIndex value).
    void applyLanguage(int language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // SpeedButtonPlay: the button's command, then the controls.
    void SpeedButtonPlay(int button);
    void showFileName();

    MonitorRecorder& recorder_;
    FileChooser chooseFile_;
    QToolButton* record_ = nullptr;
    QToolButton* play_ = nullptr;
    QToolButton* pause_ = nullptr;
    QToolButton* stop_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    QLabel* position_ = nullptr;
    QLabel* file_ = nullptr;
    QString fileName_;
    // Set while the panel writes into its controls, whose events it then ignores.
    bool updatingControls_ = false;
};
