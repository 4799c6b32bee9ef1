#include "app/pages/misc_page.h"

#include "app/item_lists.h"
#include "app/pages/misc_texts.h"
#include "app/pages/param_spin_box.h"
#include "app/pages/radio_group.h"
#include "common/language_text.h"
#include "params/param_codes.h"
#include "params/param_validation.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <bit>

namespace {

// clang-format off
const SpinBinding LIMITER_BOXES[] = {
    {"EditLimiter", &field::Limiter},
    {"EditStartLimiter", &field::StartLimiter},
    {"EditStartLimiterDelay", &field::StartLimiterDelay},
    {"EditRetard", &field::Retard},
};
const SpinBinding QUICKSHIFT_BOXES[] = {
    {"EditClutchTime", &field::ClutchTime},
    {"EditClutchPause", &field::ClutchPause},
};
const SpinBinding DWELL_BOXES[] = {
    {"EditDwellTime", &field::DwellTime},
    {"EditDwellCor", &field::DwellCorrection},
    {"EditDwellDyn", &field::DwellDynamic},
    {"EditDwellMaxTime", &field::DwellMaxTime},
    {"EditMinDurationDischarge", &field::MinDischarge},
    {"EditDwellMaxRPMLobe", &field::DwellMaxRpmLobe},
};
// clang-format on

// Label names beside the spin boxes, in the tables' order.
const char* const LIMITER_LABELS[] = {"LabelLimiter", "LabelStartLimiter", "LabelStartLimiterDelay",
                                      "LabelRetard"};
const char* const QUICKSHIFT_LABELS[] = {"LabelClutchTime", "LabelClutchPause"};
const char* const DWELL_LABELS[] = {"LabelDwellTime",
                                    "LabelDwellCor",
                                    "LabelDwellDyn",
                                    "LabelDwellMaxTime",
                                    "LabelMinDurationDischarge",
                                    "LabelDwellMaxRPMLobe"};

// Short and Long dwell stand for these dwell times (x100 us).
constexpr int DWELL_TIME_SHORT = 10;
constexpr int DWELL_TIME_LONG = 30;
// An input group has at least this many rows, so both groups line up.
constexpr int INPUT_GROUP_MIN_ROWS = 5;
constexpr int INPUT_DISPLAY_ORDERS = 20;

const InputFunctionItem* inputFunction(int code)
{
    for (const InputFunctionItem& item : InputFunctionItems()) {
        if (item.code == code) {
            return &item;
        }
    }
    return nullptr;
}

void showLabelOf(QWidget& page, const char* name, bool visible, bool enabled)
{
    if (auto* label = page.findChild<QLabel*>(QString::fromLatin1(name))) {
        label->setVisible(visible);
        label->setEnabled(enabled);
    }
}

} // namespace

MiscPage::MiscPage(const PageContext& context, QWidget* parent)
    : ParameterPage(context, "TabSheetRuzne", parent)
{
    auto* grid = new QGridLayout(&content());
    auto* left = new QVBoxLayout;
    left->addWidget(buildSpinBoxGroup("GroupBoxLimiters", LIMITER_BOXES, LIMITER_LABELS));
    left->addWidget(buildSpinBoxGroup("GroupBoxQuickshift", QUICKSHIFT_BOXES, QUICKSHIFT_LABELS));
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(buildDwell());
    right->addWidget(buildSensor());
    right->addStretch();
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addWidget(buildInputs(), 1, 0, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    ApplyFixedTexts(*this, MiscFixedTexts());
    compactLayouts();
}

QGroupBox* MiscPage::buildSpinBoxGroup(const char* name, std::span<const SpinBinding> bindings,
                                       std::span<const char* const> labels)
{
    QGroupBox* group = addGroupBox(&content(), name);
    auto* grid = new QGridLayout(group);
    for (std::size_t row = 0; row < bindings.size(); ++row) {
        AddGridRow(*grid, addLabel(group, labels[row]), addSpinBox(bindings[row]));
    }
    return group;
}

QGroupBox* MiscPage::buildDwell()
{
    QGroupBox* group = addGroupBox(&content(), "GroupDwell");
    auto* grid = new QGridLayout(group);
    auto* modes = new QHBoxLayout;
    const char* const names[] = {"RadioButtonDwellMode0", "RadioButtonDwellMode1",
                                 "RadioButtonDwellMode2", "RadioButtonDwellMode3"};
    for (std::size_t mode = 0; mode < dwellModes_.size(); ++mode) {
        dwellModes_[mode] = addRadioButton(names[mode]);
        modes->addWidget(dwellModes_[mode]);
    }
    modes->addStretch();
    grid->addLayout(modes, 0, 0, 1, 2);
    for (std::size_t row = 0; row < std::size(DWELL_BOXES); ++row) {
        AddGridRow(*grid, addLabel(group, DWELL_LABELS[row]), addSpinBox(DWELL_BOXES[row]));
    }
    return group;
}

QWidget* MiscPage::buildSensor()
{
    auto* row = new QWidget(&content());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    sensor_ = addRadioGroup("RadioGroupTpsIap", 3);
    for (int code : {LOAD_SENSOR_NONE, LOAD_SENSOR_TPS, LOAD_SENSOR_IAP}) {
        sensor_->addItem(QString(), code);
    }
    layout->addWidget(sensor_, 0, Qt::AlignTop);
    auto* buttons = new QVBoxLayout;
    tps0_ = addButton(row, "BitBtnTps0");
    tps100_ = addButton(row, "BitBtnTps100");
    connect(tps0_, &QPushButton::clicked, this, [this] { TakeTpsPoint(0); });
    connect(tps100_, &QPushButton::clicked, this, [this] { TakeTpsPoint(1); });
    buttons->addWidget(tps0_);
    buttons->addWidget(tps100_);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    return row;
}

QWidget* MiscPage::buildInputs()
{
    auto* area = new QWidget(&content());
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(addCheckBox("CheckBoxInNeutralSs", &field::InputNeutralSs));
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    const char* const groups[] = {"RadioGroupInput1", "RadioGroupInput2"};
    const char* const inverse[] = {"CheckBoxInverseInput1", "CheckBoxInverseInput2"};
    const char* const monitors[] = {"LabelMonInput1In", "LabelMonInput2In"};
    for (std::size_t input = 0; input < inputs_.size(); ++input) {
        auto* column = new QVBoxLayout;
        inputs_[input] = addRadioGroup(groups[input]);
        inverse_[input] = addCheckBox(inverse[input]);
        inputMonitors_[input] = addLabel(area, monitors[input]);
        column->addWidget(inputs_[input]);
        column->addWidget(inverse_[input]);
        column->addWidget(inputMonitors_[input]);
        column->addStretch();
        columns->addLayout(column);
    }
    columns->addStretch();
    return area;
}

void MiscPage::Create()
{
    FillInputFunctionGroups();
}

void MiscPage::FillInputFunctionGroups()
{
    ControlChanges::Updating updating(context().changes);
    int rows = INPUT_GROUP_MIN_ROWS;
    for (unsigned mask : INPUT_FUNCTION_MASKS) {
        rows = std::max(rows, std::popcount(mask));
    }
    std::array<int, 2> selected{};
    for (std::size_t input = 0; input < inputs_.size(); ++input) {
        RadioGroup& group = *inputs_[input];
        const bool enabled = group.isEnabled();
        const bool hidden = group.isHidden();
        group.hide();
        selected[input] = group.clearItems();
        for (int order = 0; order < INPUT_DISPLAY_ORDERS; ++order) {
            for (const InputFunctionItem& item : InputFunctionItems()) {
                if (item.order == order && (INPUT_FUNCTION_MASKS[input] & (1u << item.code))) {
                    group.addItem(QString::fromStdString(SelectLanguageText(item.text)), item.code);
                }
            }
        }
        while (group.count() < rows) {
            group.addItem(QString(), INPUT_OFF, true);
        }
        group.setItemIndex(selected[input]);
        group.setEnabled(enabled);
        group.setHidden(hidden);
    }
}

void MiscPage::Read()
{
    readBoundControls();
    RadioButtonsToByteParam(dwellModes_, image(), field::DwellMode.address);
    const int mode = image().Adrb(field::DwellMode.address);
    if (mode == DWELL_SHORT || mode == DWELL_LONG) {
        image().Adrb(field::DwellTime.address) =
            mode == DWELL_SHORT ? DWELL_TIME_SHORT : DWELL_TIME_LONG;
        ControlChanges::Updating updating(context().changes);
        ParamToSpinBox(spinBox("EditDwellTime"), image(), DWELL_BOXES[0]);
    }
    RadioGroupToByteParam(*sensor_, image(), field::LoadSensor.address);
    std::uint8_t& inversion = image().Adrb(field::InputInversion.address);
    for (std::size_t input = 0; input < inputs_.size(); ++input) {
        RadioCodeToByteParam(*inputs_[input], image(),
                             field::InputFunction.address + static_cast<int>(input));
        const auto bit = static_cast<std::uint8_t>(1u << input);
        inversion = inverse_[input]->isChecked() ? inversion | bit : inversion & ~bit;
    }
    for (int point = 0; point < 2; ++point) {
        SetFieldRaw(image(), point == 0 ? field::Tps0 : field::Tps100, 0,
                    calibration_.tpsVoltage[point]);
        SetFieldRaw(image(), point == 0 ? field::IapPressure1 : field::IapPressure2, 0,
                    calibration_.iapPressure[point]);
        SetFieldRaw(image(), point == 0 ? field::IapVoltage1 : field::IapVoltage2, 0,
                    calibration_.iapVoltage[point]);
    }
}

void MiscPage::Load()
{
    loadBoundControls();
    ByteParamToRadioButtons(dwellModes_, image(), field::DwellMode.address);
    ByteParamToRadioGroup(*sensor_, image(), field::LoadSensor.address);
    const int inversion = image().Adrb(field::InputInversion.address);
    for (std::size_t input = 0; input < inputs_.size(); ++input) {
        ByteParamToRadioCode(*inputs_[input], image(),
                             field::InputFunction.address + static_cast<int>(input));
        inverse_[input]->setChecked((inversion & (1 << input)) != 0);
    }
    for (int point = 0; point < 2; ++point) {
        calibration_.tpsVoltage[point] =
            FieldRaw(image(), point == 0 ? field::Tps0 : field::Tps100);
        calibration_.iapPressure[point] =
            FieldRaw(image(), point == 0 ? field::IapPressure1 : field::IapPressure2);
        calibration_.iapVoltage[point] =
            FieldRaw(image(), point == 0 ? field::IapVoltage1 : field::IapVoltage2);
    }
    UpdateVisibility();
}

void MiscPage::UpdateVisibility()
{
    UpdateInputFunctionFlags(context().state);
    const InputFunctionFlags& flags = context().state.inputFunctionFlags;

    const bool quickshift = flags[INPUT_FLAG_QUICKSHIFT];
    for (const char* name : {"EditClutchTime", "EditClutchPause"}) {
        spinBox(name).setEnabled(quickshift);
        spinBox(name).setArrowsVisible(quickshift);
    }
    for (const char* name : QUICKSHIFT_LABELS) {
        showLabelOf(*this, name, true, quickshift);
    }

    const bool startLimiter = flags[INPUT_FLAG_START_LIMITER];
    for (const char* name : {"EditStartLimiter", "EditStartLimiterDelay"}) {
        spinBox(name).setEnabled(startLimiter);
        spinBox(name).setArrowsVisible(startLimiter);
    }
    showLabelOf(*this, "LabelStartLimiter", true, startLimiter);
    showLabelOf(*this, "LabelStartLimiterDelay", true, startLimiter);

    const bool retard = flags[INPUT_FLAG_RETARD];
    spinBox("EditRetard").setEnabled(retard);
    spinBox("EditRetard").setArrowsVisible(retard);
    showLabelOf(*this, "LabelRetard", true, retard);

    const int mode = image().Adrb(field::DwellMode.address);
    dwellModes_[DWELL_AUTO]->show();
    const struct {
        const char* edit;
        const char* label;
        bool visible;
    } dwellRows[] = {
        {"EditDwellTime", "LabelDwellTime", mode == DWELL_MANUAL},
        {"EditDwellCor", "LabelDwellCor", mode == DWELL_AUTO},
        {"EditDwellDyn", "LabelDwellDyn", mode == DWELL_MANUAL || mode == DWELL_AUTO},
    };
    for (const auto& row : dwellRows) {
        spinBox(row.edit).setVisible(row.visible);
        showLabelOf(*this, row.label, row.visible, true);
    }

    const int sensor = image().Adrb(field::LoadSensor.address);
    tps0_->setVisible(sensor == LOAD_SENSOR_TPS);
    tps100_->setVisible(sensor == LOAD_SENSOR_TPS);

    const bool neutral = flags[INPUT_FLAG_NEUTRAL_SIDE_STAND];
    for (std::size_t input = 0; input < inputs_.size(); ++input) {
        const bool shown = INPUT_FUNCTION_MASKS[input] != 0;
        inputs_[input]->setVisible(shown);
        inputMonitors_[input]->setVisible(shown);
        inputs_[input]->setEnabled(!neutral);
        const int code = image().Adrb(field::InputFunction.address + static_cast<int>(input));
        const InputFunctionItem* item = inputFunction(code);
        inverse_[input]->setVisible(shown && code != INPUT_OFF && item != nullptr &&
                                    item->invertible && !neutral);
    }
}

void MiscPage::TakeTpsPoint(int point)
{
    if (!context().host.connected()) {
        return;
    }
    calibration_.tpsVoltage[point] = context().host.liveValues().sensorVoltage;
    context().changes.CommitChangesNow();
}
