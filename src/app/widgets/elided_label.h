#pragma once

#include <QLabel>

// A one-line label that never cuts its text silently: a text too long for
// the label ends in "…", and the label's tooltip shows it whole.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as the label shows it in its present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
