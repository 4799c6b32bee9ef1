#pragma once

#include "params/param_fields.h"
#include "params/param_image.h"

#include <QString>
#include <span>

class ParamSpinBox;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QWidget;
class RadioGroup;

// One spin box of a page bound to element `index` of a field: the box is
// named `name` and offers the field's range in shown units (shown = scale x
// (raw + offset)), stepping by the field's scale unless `step` says otherwise.
struct SpinBinding {
    const char* name;
    const ParamField* field;
    int index = 0;
    int step = 0;
};

// A spin box with the label shown beside it: a row of a page's grid. Built
// from both, so that a row without its label does not compile.
struct LabelledSpinBinding {
    constexpr LabelledSpinBinding(SpinBinding spinBox, const char* labelName)
        : box(spinBox), label(labelName)
    {
    }

    SpinBinding box;
    const char* label;
};

// The spin box of a binding, with its object name, range and step.
ParamSpinBox* CreateBoundSpinBox(QWidget* parent, const SpinBinding& binding);

// Image to spin box: position = scale x (raw + offset), raw in the field's
// signed or unsigned view; the box clamps it to its range.
void ParamToSpinBox(ParamSpinBox& box, const ParamImage& image, const SpinBinding& binding);
// Spin box to image: raw = position / scale (truncating) - offset, cut to
// the field's width.
void SpinBoxToParam(const ParamSpinBox& box, ParamImage& image, const SpinBinding& binding);

// Check box: checked while the byte is not 0; stores 1 or 0.
void ByteParamToCheckBox(QCheckBox& box, const ParamImage& image, int address);
void CheckBoxToByteParam(const QCheckBox& box, ParamImage& image, int address);

// Radio group by item index. With no item selected the byte is left as it is.
void ByteParamToRadioGroup(RadioGroup& group, const ParamImage& image, int address);
void RadioGroupToByteParam(const RadioGroup& group, ParamImage& image, int address);

// Radio group by item code. With no item selected the byte is left as it is.
void ByteParamToRadioCode(RadioGroup& group, const ParamImage& image, int address);
void RadioCodeToByteParam(const RadioGroup& group, ParamImage& image, int address);

// A set of radio buttons by index: button n checked (n out of range: the first).
void SetRadioButtons(std::span<QRadioButton* const> buttons, int n);
// The last checked button, 0 when none is.
int GetRadioButtonsIndex(std::span<QRadioButton* const> buttons);
void ByteParamToRadioButtons(std::span<QRadioButton* const> buttons, const ParamImage& image,
                             int address);
void RadioButtonsToByteParam(std::span<QRadioButton* const> buttons, ParamImage& image,
                             int address);

// Combo box items carry the code the image stores.
void AddComboItem(QComboBox& combo, const QString& text, int code);
// Removes every item; returns the index selected before.
int ClearComboItems(QComboBox& combo);
// Position of the first item with the code, -1 when none.
int FindComboIndexByCode(const QComboBox& combo, int code);
// Selects the first item with the code; none when no item carries it.
void SelectComboByCode(QComboBox& combo, int code);
// The selected item's code, -1 when nothing is selected.
int GetComboCode(const QComboBox& combo);
void ByteParamToComboCode(QComboBox& combo, const ParamImage& image, int address);
// Stores the code; with no selection, 255.
void ComboCodeToByteParam(const QComboBox& combo, ParamImage& image, int address);

// Radio group counterparts of the combo helpers.
void SelectRadioByCode(RadioGroup& group, int code);
// The selected item's code, -1 when nothing is selected.
int GetRadioCode(const RadioGroup& group);
