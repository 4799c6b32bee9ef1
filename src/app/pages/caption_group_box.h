#pragma once

#include <QGroupBox>

class QLabel;

// A group box that shows its caption in a label of its own, which the owner
// places inside the box: word-wrapped at the top when the caption may be
// wider than the box, or beside the box's rows to save a line. `title` is
// the caption, as for any group box, so the language switch writes it.
class CaptionGroupBox : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
public:
    explicit CaptionGroupBox(QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);

    QLabel& caption() const { return *caption_; }

private:
    QLabel* caption_;
};
