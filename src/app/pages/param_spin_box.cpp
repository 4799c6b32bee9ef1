/*
 * Translates between a number and the text in the box, and reports finished edits apart from
 * steps. While the user types, validate judges the text; on commit valueFromText reads it and
 * textFromValue rewrites it, with fixup called in for text that is not yet acceptable. Both
 * directions consult the special texts before treating the text as a number. Steps go through
 * stepBy and end in arrowClicked, while Enter and a lost focus end in edited.
 */
#include "app/pages/param_spin_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace {

QString withoutGroupSeparators(const QLocale& locale, QString text)
{
    text.remove(locale.groupSeparator());
    // Some locales group with a no-break space; a typed blank means the same.
    text.remove(QChar(0x00A0));
    text.remove(QChar(0x202F));
    text.remove(QLatin1Char(' '));
    return text;
}

} // namespace

ParamSpinBox::ParamSpinBox(QWidget* parent) : QSpinBox(parent)
{
    // The value changes when an edit is finished, not at each typed digit.
    setKeyboardTracking(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QAbstractSpinBox::editingFinished, this, &ParamSpinBox::edited);
    // Connected here, so it runs before the slots that others connect to edited later: they
    // already find hasTypedText false.
    connect(this, &ParamSpinBox::edited, this, [this] { lineEdit()->setModified(false); });
}

void ParamSpinBox::setSpecialText(int value, const QString& text)
{
    specialTexts_[value] = text;
    // Storing a text does not redraw the box, so a value already on show gets its new text here.
    if (this->value() == value) {
        lineEdit()->setText(text);
    }
}

void ParamSpinBox::setArrowsVisible(bool visible)
{
    setButtonSymbols(visible ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
}

bool ParamSpinBox::hasTypedText() const
{
    // Only the user's typing marks the text modified; the program's setText clears it.
    return lineEdit()->isModified();
}

bool ParamSpinBox::arrowsVisible() const
{
    return buttonSymbols() != QAbstractSpinBox::NoButtons;
}

void ParamSpinBox::setTextEnabled(bool enabled)
{
    // A disabled edit takes no typing and looks greyed; the arrows belong to
    // the spin box itself and keep stepping.
    lineEdit()->setEnabled(enabled);
}

QString ParamSpinBox::textFromValue(int value) const
{
    if (const auto special = specialTexts_.find(value); special != specialTexts_.end()) {
        return special->second;
    }
    QLocale grouping = locale();
    grouping.setNumberOptions(grouping.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouping.toString(value);
}

int ParamSpinBox::valueFromText(const QString& text) const
{
    const QString trimmed = text.trimmed();
    // The map runs in ascending order of value, so of two values with the same text the lower one
    // is taken.
    for (const auto& [value, special] : specialTexts_) {
        if (trimmed.compare(special, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    const QString digits = withoutGroupSeparators(locale(), trimmed);
    bool ok = false;
    const int value = digits.toInt(&ok);
    // Text that is no number, or one too large for an int, leaves the value as it was.
    return ok ? value : this->value();
}

QValidator::State ParamSpinBox::validate(QString& input, int& /*position*/) const
{
    const QString trimmed = input.trimmed();
    for (const auto& entry : specialTexts_) {
        const QString& special = entry.second;
        if (trimmed.compare(special, Qt::CaseInsensitive) == 0) {
            return QValidator::Acceptable;
        }
        // With "pickup 1" registered, "pick" may be typed on. An empty text is the start of any
        // special text, so it lands here too.
        if (special.startsWith(trimmed, Qt::CaseInsensitive)) {
            return QValidator::Intermediate;
        }
    }
    const QString digits = withoutGroupSeparators(locale(), trimmed);
    if (digits.isEmpty() || digits == QLatin1String("-") || digits == QLatin1String("+")) {
        return QValidator::Intermediate;
    }
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok) {
        return QValidator::Invalid;
    }
    // A number out of range must not be refused, or 1500 could not be typed where the minimum is
    // 1000: its first digit is already below it.
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable
                                                    : QValidator::Intermediate;
}

void ParamSpinBox::fixup(QString& input) const
{
    bool ok = false;
    const qlonglong typed = withoutGroupSeparators(locale(), input.trimmed()).toLongLong(&ok);
    if (ok) {
        // Clamping in 64 bits comes before the cast, so the result always fits an int.
        input = textFromValue(static_cast<int>(std::clamp<qlonglong>(typed, minimum(), maximum())));
    }
}

void ParamSpinBox::stepBy(int steps)
{
    // The step comes first, so that slots of arrowClicked read the new value. The signal is sent
    // even if a limit kept the value unchanged.
    QSpinBox::stepBy(steps);
    Q_EMIT arrowClicked();
}

void ParamSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QSpinBox::keyPressEvent(event);
        return;
    }
    // Take the text first, so the commit that leaving the box starts reads it.
    event->accept();
    interpretText();
    // Losing the focus would send edited as well; blocked here, it leaves one report for each
    // Enter.
    blockSignals(true);
    const bool moved = focusNextChild();
    blockSignals(false);
    Q_EMIT edited();
    // With no other control to go to, the text is selected so that the next typing replaces it.
    if (!moved) {
        selectAll();
    }
}
