/*
 * Turns button clicks and scroll bar moves into calls on a MonitorRecorder, then reads the
 * recorder's state back into the controls. No button changes its own state: a command ends in
 * UpdatePlayerControls, which takes one snapshot from the recorder and writes it out. Writing the
 * position makes the scroll bar report a change just as a user's drag does, so updatingControls_
 * is set meanwhile to keep the display from seeking in the recorder. The file label is fitted to
 * its width separately, on each new state and each resize.
 */
#include "app/live/player_panel.h"

#include "app/languages/control_texts.h"
#include "app/languages/player_panel_texts.h"
#include "platform/file_dialogs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollBar>
#include <QToolButton>

namespace {

enum Button { RECORD = 1, PLAY = 2, PAUSE = 3, STOP = 4 };

constexpr int ICON_SIZE = 16;
// The longest position a recording or a playback shows.
constexpr const char* WIDEST_POSITION_TEXT = "Play (99999) - pause 2019_04_16 12:30:00.00";

// The four button faces, drawn in the usual forms of recorders.
QIcon drawIcon(Button button)
{
    // A new pixmap's pixels are undefined, so it is cleared before the shape is drawn; what the
    // shape leaves free stays transparent on the button.
    QPixmap picture(ICON_SIZE, ICON_SIZE);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without an outline a shape covers just its coordinates: the circle runs from 2.5 to 13.5,
    // centred on 8 in the 16-pixel picture.
    painter.setPen(Qt::NoPen);
    switch (button) {
    case RECORD:
        painter.setBrush(QColor(200, 30, 30));
        painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        break;
    case PLAY: {
        QPainterPath triangle;
        triangle.moveTo(4, 2);
        triangle.lineTo(14, 8);
        triangle.lineTo(4, 14);
        triangle.closeSubpath();
        painter.setBrush(QColor(20, 120, 40));
        painter.drawPath(triangle);
        break;
    }
    case PAUSE:
        painter.setBrush(QColor(40, 40, 40));
        painter.drawRect(QRectF(3, 3, 3.5, 10));
        painter.drawRect(QRectF(9.5, 3, 3.5, 10));
        break;
    case STOP:
        painter.setBrush(QColor(40, 40, 40));
        painter.drawRect(QRectF(3, 3, 10, 10));
        break;
    }
    return QIcon(picture);
}

} // namespace

PlayerPanel::PlayerPanel(MonitorRecorder& recorder, QWidget* parent)
    : QGroupBox(parent), recorder_(recorder)
{
    setObjectName(QStringLiteral("GroupBoxPlayer"));
    // One row whose parts keep their room while hidden: starting or
    // stopping a recording or a playback moves no button.
    auto* row = new QHBoxLayout(this);
    row->setSpacing(2);
    // Replaces the widget's whole size policy: the height stays at its size hint, the width
    // follows the given policy, and the layout reserves the space even while the widget is hidden.
    const auto keepRoom = [](QWidget& widget, QSizePolicy::Policy horizontal) {
        QSizePolicy policy(horizontal, QSizePolicy::Fixed);
        policy.setRetainSizeWhenHidden(true);
        widget.setSizePolicy(policy);
    };

    // Appends a button to the row, so the order of the calls is the order on screen. The button
    // number is captured by value because the click comes long after this call has returned.
    const auto add = [this, row](const char* name, Button button) {
        auto* control = new QToolButton;
        control->setObjectName(QString::fromLatin1(name));
        control->setIcon(drawIcon(button));
        control->setAutoRaise(false);
        connect(control, &QToolButton::clicked, this, [this, button] { SpeedButtonPlay(button); });
        row->addWidget(control);
        return control;
    };
    record_ = add("SpeedButtonPlay1", RECORD);
    play_ = add("SpeedButtonPlay2", PLAY);
    pause_ = add("SpeedButtonPlay3", PAUSE);
    stop_ = add("SpeedButtonPlay4", STOP);
    row->addSpacing(8);

    position_ = new QLabel;
    position_->setObjectName(QStringLiteral("LabelPlayPos"));
    // Sized once for the longest text, so a position that counts up does not shift the scroll bar
    // beside it.
    position_->setFixedWidth(position_->fontMetrics().horizontalAdvance(WIDEST_POSITION_TEXT));
    keepRoom(*position_, QSizePolicy::Fixed);
    row->addWidget(position_);

    scrollBar_ = new QScrollBar(Qt::Horizontal);
    scrollBar_->setObjectName(QStringLiteral("ScrollBarPlay"));
    // A click beside the slider moves by a single position.
    scrollBar_->setPageStep(1);
    keepRoom(*scrollBar_, QSizePolicy::Expanding);
    row->addWidget(scrollBar_, 2);
    // Runs for a change by the user and for setValue alike; only the user's may reach the
    // recorder. The controls are then read back, since the new position changes what they show.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int position) {
        if (!updatingControls_) {
            recorder_.PlayPosChange(position);
            UpdatePlayerControls();
        }
    });

    file_ = new QLabel;
    file_->setObjectName(QStringLiteral("LabelPlayFile"));
    // The path is elided to the room there is; it never widens the panel.
    keepRoom(*file_, QSizePolicy::Ignored);
    // A resize of the label is sent to the label, not to the panel, so the panel has to listen in
    // to fit the path again.
    file_->installEventFilter(this);
    row->addWidget(file_, 1);

    UpdatePlayerControls();
}

void PlayerPanel::SpeedButtonPlay(int button)
{
    if (updatingControls_) {
        return;
    }
    switch (button) {
    case RECORD:
    case PLAY: {
        const bool recording = button == RECORD;
        std::filesystem::path file;
        // A file is asked for only when the recorder says it needs one; otherwise it is started
        // with an empty path.
        if (recording ? recorder_.needsFileToRecord() : recorder_.needsFileToPlay()) {
            platform::FileDialogRequest request;
            request.filter = IGNLOG_FILE_FILTER;
            request.defaultSuffix = IGNLOG_DEFAULT_SUFFIX;
            const std::optional<std::string> chosen =
                recording ? platform::fileDialogs().saveFile(request)
                          : platform::fileDialogs().openFile(request);
            // A cancelled dialog leaves the switch, not the function: nothing is started, and the
            // controls are still refreshed below.
            if (!chosen) {
                break;
            }
            file = *chosen;
        }
        if (recording) {
            recorder_.StartRecord(file);
        } else {
            recorder_.StartPlay(file);
        }
        break;
    }
    case PAUSE:
        recorder_.Pause();
        break;
    case STOP:
        recorder_.StopPlayRecord();
        break;
    default:
        break;
    }
    UpdatePlayerControls();
}

void PlayerPanel::UpdatePlayerControls()
{
    const PlayerControls shown = recorder_.controls();
    // Held until the last control is written, because both setRange and setValue can emit
    // valueChanged.
    updatingControls_ = true;
    record_->setEnabled(shown.recordEnabled);
    play_->setEnabled(shown.playEnabled);
    pause_->setEnabled(shown.pauseEnabled);
    stop_->setEnabled(shown.stopEnabled);
    scrollBar_->setVisible(shown.scrollVisible);
    // The range goes first, since setValue clamps to the range in force: with an old range of 0 to
    // 10, position 50 of 100 would end up at 10. While the bar is hidden it keeps its last range
    // and value.
    if (shown.scrollVisible) {
        scrollBar_->setRange(0, shown.scrollMaximum);
        scrollBar_->setValue(shown.scrollPosition);
    }
    position_->setVisible(shown.labelsVisible);
    position_->setText(QString::fromStdString(shown.positionText));
    file_->setVisible(shown.labelsVisible);
    // The full path is kept apart from the label, whose text may be shortened; eliding that text
    // again could not bring the lost middle back when the label widens.
    fileName_ = QString::fromStdString(shown.fileText);
    file_->setToolTip(fileName_);
    showFileName();
    updatingControls_ = false;
}

void PlayerPanel::showFileName()
{
    // A long path keeps its start and its file name.
    file_->setText(file_->fontMetrics().elidedText(fileName_, Qt::ElideMiddle, file_->width()));
}

bool PlayerPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Setting the text here does not start another resize, as the label's horizontal policy
    // ignores its text's width.
    if (watched == file_ && event->type() == QEvent::Resize) {
        showFileName();
    }
    return QGroupBox::eventFilter(watched, event);
}

void PlayerPanel::applyLanguage(int language)
{
    const auto text = [language](const CaptionRow& row) {
        return QString::fromStdString(PickText(row.text, language) + row.suffix);
    };
    for (const CaptionRow& row : PlayerPanelCaptions()) {
        // The rows name the panel itself, which a search below it would miss.
        if (objectName() == QLatin1String(row.controls)) {
            setTitle(text(row));
        }
    }
    // Built once and used for all the hint rows; a row may match several controls.
    const ControlIndex controls(*this);
    for (const CaptionRow& row : PlayerPanelHints()) {
        for (QObject* control : FindControls(controls, row.controls)) {
            SetControlHint(*control, text(row));
            // The buttons show pictures only: the hint also names them on hover.
            control->setProperty("toolTip", text(row));
        }
    }
}
