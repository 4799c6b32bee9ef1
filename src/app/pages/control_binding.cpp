/*
 * Moves values between the parameter image and the controls of a page, with one function for each
 * direction. Spin boxes go through a field description that gives range, scale and offset, while
 * the other controls exchange a single byte at an address. That byte holds a flag, an item index
 * or an item code, so both directions of a control must use the same kind. No state is kept here.
 */
#include "app/pages/control_binding.h"

#include "app/pages/param_spin_box.h"
#include "app/pages/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <cstdint>

ParamSpinBox* CreateBoundSpinBox(QWidget* parent, const SpinBinding& binding)
{
    auto* box = new ParamSpinBox(parent);
    box->setObjectName(QString::fromLatin1(binding.name));
    box->setRange(binding.field->shownMin, binding.field->shownMax);
    // A step of 0 means the field's scale, so one click changes the raw value by one.
    box->setSingleStep(binding.step != 0 ? binding.step : binding.field->scale);
    // The same width with the arrows hidden, so boxes in a column stay aligned.
    box->setMinimumWidth(box->sizeHint().width());
    return box;
}

void ParamToSpinBox(ParamSpinBox& box, const ParamImage& image, const SpinBinding& binding)
{
    const ParamField& field = *binding.field;
    box.setValue(field.shown(FieldRaw(image, field, binding.index)));
}

void SpinBoxToParam(const ParamSpinBox& box, ParamImage& image, const SpinBinding& binding)
{
    const ParamField& field = *binding.field;
    // Undoes the scale first, then the offset. With scale 2 and offset 3, raw 10 is shown as 26,
    // and 26 / 2 - 3 gives 10 again; a typed 27 also ends as 10.
    SetFieldRaw(image, field, binding.index, box.value() / field.scale - field.offset);
}

void ByteParamToCheckBox(QCheckBox& box, const ParamImage& image, int address)
{
    box.setChecked(image.Adrb(address) != 0);
}

void CheckBoxToByteParam(const QCheckBox& box, ParamImage& image, int address)
{
    // A byte of 5 shows as checked and is written back as 1.
    image.Adrb(address) = box.isChecked() ? 1 : 0;
}

void ByteParamToRadioGroup(RadioGroup& group, const ParamImage& image, int address)
{
    group.setItemIndex(image.Adrb(address));
}

void RadioGroupToByteParam(const RadioGroup& group, ParamImage& image, int address)
{
    // Without this test, index -1 would be stored as 255.
    if (group.itemIndex() >= 0) {
        image.Adrb(address) = static_cast<std::uint8_t>(group.itemIndex());
    }
}

void ByteParamToRadioCode(RadioGroup& group, const ParamImage& image, int address)
{
    SelectRadioByCode(group, image.Adrb(address));
}

void RadioCodeToByteParam(const RadioGroup& group, ParamImage& image, int address)
{
    if (group.itemIndex() >= 0) {
        image.Adrb(address) = static_cast<std::uint8_t>(GetRadioCode(group));
    }
}

void SetRadioButtons(std::span<QRadioButton* const> buttons, int n)
{
    // With three buttons, a byte of 7 selects the first, and storing the buttons afterwards writes
    // 0.
    if (n < 0 || n >= static_cast<int>(buttons.size())) {
        n = 0;
    }
    for (int index = 0; index < static_cast<int>(buttons.size()); ++index) {
        // Every button is set, so the result does not rely on Qt treating them as one exclusive
        // group.
        buttons[index]->setChecked(index == n);
    }
}

int GetRadioButtonsIndex(std::span<QRadioButton* const> buttons)
{
    int checked = 0;
    for (int index = 0; index < static_cast<int>(buttons.size()); ++index) {
        if (buttons[index]->isChecked()) {
            checked = index;
        }
    }
    return checked;
}

void ByteParamToRadioButtons(std::span<QRadioButton* const> buttons, const ParamImage& image,
                             int address)
{
    SetRadioButtons(buttons, image.Adrb(address));
}

void RadioButtonsToByteParam(std::span<QRadioButton* const> buttons, ParamImage& image, int address)
{
    image.Adrb(address) = static_cast<std::uint8_t>(GetRadioButtonsIndex(buttons));
}

void AddComboItem(QComboBox& combo, const QString& text, int code)
{
    // The code becomes the item's user data, where findData and currentData look for it.
    combo.addItem(text, code);
}

int ClearComboItems(QComboBox& combo)
{
    // Must be read before clear(), which resets the index to -1.
    const int selected = combo.currentIndex();
    combo.clear();
    return selected;
}

int FindComboIndexByCode(const QComboBox& combo, int code)
{
    return combo.findData(code);
}

void SelectComboByCode(QComboBox& combo, int code)
{
    // Keeps the current item when several share a code; a search would jump to the first of them.
    // The index test matters for code -1, which GetComboCode also returns for no selection.
    if (GetComboCode(combo) == code && combo.currentIndex() >= 0) {
        return;
    }
    combo.setCurrentIndex(FindComboIndexByCode(combo, code));
}

int GetComboCode(const QComboBox& combo)
{
    return combo.currentIndex() < 0 ? combo.currentIndex() : combo.currentData().toInt();
}

void ByteParamToComboCode(QComboBox& combo, const ParamImage& image, int address)
{
    SelectComboByCode(combo, image.Adrb(address));
}

void ComboCodeToByteParam(const QComboBox& combo, ParamImage& image, int address)
{
    // Only the low byte is kept: code 260 would be stored as 4.
    image.Adrb(address) = static_cast<std::uint8_t>(GetComboCode(combo));
}

void SelectRadioByCode(RadioGroup& group, int code)
{
    // As with combos, a selected item that already has the code stays selected, even if an earlier
    // one shares it.
    const int selected = group.itemIndex();
    if (selected >= 0 && group.code(selected) == code) {
        return;
    }
    int found = -1;
    for (int index = 0; index < group.count() && found < 0; ++index) {
        if (group.code(index) == code) {
            found = index;
        }
    }
    // Still -1 when no item has the code.
    group.setItemIndex(found);
}

int GetRadioCode(const RadioGroup& group)
{
    return group.code(group.itemIndex());
}
