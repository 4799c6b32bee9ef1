#pragma once

#include <QFrame>
#include <QString>

// One panel of the status bar: a single line of text that never grows the
// bar; a text too long for the panel ends in "…" and the panel's tooltip
// holds it whole.
class StatusPanel : public QFrame {
    Q_OBJECT
public:
    StatusPanel(const QString& text, Qt::Alignment alignment, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    Qt::Alignment alignment() const { return alignment_; }
    // The text as the panel shows it in its present width.
    QString shownText() const;
    // The panel asks for the room of `text` whatever it shows, so that it
    // keeps its width as its texts come and go.
    void setWidestText(const QString& text);

    // Wide enough for the whole text (or the widest text, when set); the
    // panel may be given less.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int textWidth() const;
    void updateToolTip();

    QString text_;
    QString widestText_;
    Qt::Alignment alignment_;
};
