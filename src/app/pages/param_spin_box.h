#pragma once

#include <QSpinBox>
#include <map>

// The edit and up-down pair of a parameter: a spin box that tells a step by
// its arrows (or arrow keys and wheel) from typed text, shows values of 1000
// and more with the thousands separator, and can show a text in place of a
// value ("pickup 1" for -1). Enter takes the typed text and moves the focus
// on; the Enter key never reaches the text.
class ParamSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit ParamSpinBox(QWidget* parent = nullptr);

    // `text` is shown, and accepted when typed, in place of `value`.
    void setSpecialText(int value, const QString& text);

    // The up-down half: hidden arrows leave an edit the user can still type in.
    void setArrowsVisible(bool visible);
    bool arrowsVisible() const;

    // The edit half: disabled, it takes no typing while the arrows still step.
    void setTextEnabled(bool enabled);
    // Text typed in that neither Enter nor leaving the box has taken yet.
    bool hasTypedText() const;

    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& position) const override;
    // A typed number beyond the range becomes the nearest limit.
    void fixup(QString& input) const override;

Q_SIGNALS:
    // A step by the arrows, the arrow keys or the wheel.
    void arrowClicked();
    // Enter was pressed, or the focus left after an edit.
    void edited();

protected:
    void stepBy(int steps) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::map<int, QString> specialTexts_;
};
