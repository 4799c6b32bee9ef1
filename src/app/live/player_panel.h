#pragma once

#include "link/monitor_recorder.h"

#include <QGroupBox>
#include <QString>

class QLabel;
class QScrollBar;
class QToolButton;

// The monitor player panel (GroupBoxPlayer): Record, Play, Pause and Stop,
// the scroll bar through a playback and the position and file labels. It
// drives the recorder, asking for files through the platform's file dialogs,
// and shows its state; the window calls UpdatePlayerControls when the
// recorder reports a change.
class PlayerPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit PlayerPanel(MonitorRecorder& recorder, QWidget* parent = nullptr);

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
