/*
 * Builds the page for limiters, quickshift, dwell, the load sensor with its calibration curves,
 * and the two multifunction inputs, and moves their values to and from the parameter image. The
 * constructor makes the widgets; Create then fills the input lists and defines the curve sheets,
 * and has to run before Load and Read, which use both. Load goes from image to controls and ends
 * in UpdateVisibility, which decides from the image what is shown; Read goes the other way. Edits
 * in the curves and the two throttle buttons reach the image by asking ControlChanges for a
 * commit.
 */
#include "app/pages/misc_page.h"

#include "app/languages/item_lists.h"
#include "app/pages/map_editors.h"
#include "app/pages/misc_texts.h"
#include "app/pages/param_spin_box.h"
#include "app/pages/radio_group.h"
#include "app/widgets/named_child.h"
#include "common/language_text.h"
#include "mapedit/tab.h"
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
const LabelledSpinBinding LIMITER_ROWS[] = {
    {{"EditLimiter", &field::Limiter}, "LabelLimiter"},
    {{"EditStartLimiter", &field::StartLimiter}, "LabelStartLimiter"},
    {{"EditStartLimiterDelay", &field::StartLimiterDelay}, "LabelStartLimiterDelay"},
    {{"EditRetard", &field::Retard}, "LabelRetard"},
};
const LabelledSpinBinding QUICKSHIFT_ROWS[] = {
    {{"EditClutchTime", &field::ClutchTime}, "LabelClutchTime"},
    {{"EditClutchPause", &field::ClutchPause}, "LabelClutchPause"},
};
// The dwell time has to stay the first row: Read takes DWELL_ROWS[0] as its binding when it writes
// a fixed time back into the box.
const LabelledSpinBinding DWELL_ROWS[] = {
    {{"EditDwellTime", &field::DwellTime}, "LabelDwellTime"},
    {{"EditDwellCor", &field::DwellCorrection}, "LabelDwellCor"},
    {{"EditDwellDyn", &field::DwellDynamic}, "LabelDwellDyn"},
    {{"EditDwellMaxTime", &field::DwellMaxTime}, "LabelDwellMaxTime"},
    {{"EditMinDurationDischarge", &field::MinDischarge}, "LabelMinDurationDischarge"},
    {{"EditDwellMaxRPMLobe", &field::DwellMaxRpmLobe}, "LabelDwellMaxRPMLobe"},
};
// clang-format on

// Short and Long dwell stand for these dwell times (x100 us).
constexpr int DWELL_TIME_SHORT = 10;
// 30 steps of 100 us are 3 ms, and the 10 above is 1 ms. Read puts them into the image in place of
// what the box says.
constexpr int DWELL_TIME_LONG = 30;
// An input group has at least this many items, so both groups line up.
constexpr int INPUT_GROUP_MIN_ROWS = 5;
constexpr int INPUT_GROUP_COLUMNS = 2;
// FillInputFunctionGroups tries the orders 0 to 19; an item with a higher order would not be
// listed.
constexpr int INPUT_DISPLAY_ORDERS = 20;

// The sensor calibration editors: one sheet of two points each, the value
// column shown alone (the X axis of two items stays collapsed on its first).
constexpr int TPS_EDITOR_ID = 41;
// Owner ids are what MapEditors::FindEditor searches by, so they have to differ from those of all
// other editors.
constexpr int IAP_EDITOR_ID = 42;
constexpr int SENSOR_EDITOR_WIDTH = 290;
constexpr int SENSOR_EDITOR_HEIGHT = 130;
constexpr std::uint32_t SENSOR_EDITOR_OPTIONS = TAB_OPT_SHEET_CHECK | TAB_OPT_2D | TAB_OPT_TABLE;
constexpr std::uint32_t SENSOR_SHEET_FLAGS = SHEET_SWAP_XY | SHEET_NO_LEAD_IN | SHEET_NO_LEAD_OUT |
                                             SHEET_BASE_ADV | SHEET_LIMITER | SHEET_START_LIMITER;
constexpr TColor SENSOR_HEADER_COLOUR = 0xA0E0C0;
// Serves as the number of rows, of columns and of visible cells each way, and as the length of the
// point tables below.
constexpr int SENSOR_POINTS = 2;
constexpr int SENSOR_FONT_SIZE = 9;
// The index is the sheet row, as in TPS_POINTS and in the argument of TakeTpsPoint: row 0 is the
// throttle at 0 %, row 1 at 100 %.
constexpr int TPS_PERCENT_AT_POINT[SENSOR_POINTS] = {0, 100};
// English, German and Czech in one string, parted by ##.
constexpr const char* VOLTAGE_CAPTION = "###Voltage##Spannung##Napětí";

// The lambda sensor curve: air-fuel ratio over voltage. This unit has no
// lambda input, so the editor is never shown and bound to nothing; it is
// kept for its place among the map editors, which recordings list.
constexpr int LAMBDA_EDITOR_ID = 44;
constexpr int LAMBDA_EDITOR_WIDTH = 250;
constexpr int LAMBDA_EDITOR_HEIGHT = 220;
constexpr int LAMBDA_POINTS = 6;
constexpr int LAMBDA_VISIBLE_COLUMNS = 2;
constexpr TColor LAMBDA_X_HEADER_COLOUR = 0xFCF2E4;
constexpr TColor LAMBDA_HEADER_COLOUR = 0xECD2F4;

// Shared by the throttle, pressure and air-fuel axes.
const TickRange SENSOR_TICKS[] = {
    {10, 2, 1, 1, 2}, {100, 20, 20, 20, 20}, {500, 100, 100, 100, 100}, {1000, 200, 200, 200, 200}};
const TickRange VOLT_TICKS[] = {{2, 1, 0.2, 0.2, 1}, {5, 1, 0.5, 0.5, 1}};

// Where one calibration point lives in the image: its voltage (the value of
// its row) and, for the IAP sensor, its pressure (the row's break point).
struct SensorPoint {
    const ParamField& voltage;
    // Null for a throttle point: its break point is a fixed percentage with no place in the image,
    // so loading and reading leave it alone.
    const ParamField* pressure;
};
const SensorPoint TPS_POINTS[SENSOR_POINTS] = {{field::Tps0, nullptr}, {field::Tps100, nullptr}};
// The order is the row order of the sheet; swapping two entries would swap the points on screen
// and in the image.
const SensorPoint IAP_POINTS[SENSOR_POINTS] = {{field::IapVoltage1, &field::IapPressure1},
                                               {field::IapVoltage2, &field::IapPressure2}};

// The load axis of a sensor sheet: throttle (fixed points) or pressure.
TTab::AxisDefinition sensorLoadAxis(bool pressure)
{
    TTab::AxisDefinition load;
    load.Key = pressure ? "P" : "TP";
    load.Unit = pressure ? "kPa" : "%";
    load.RawMax = pressure ? 999 : 100;
    load.Ticks = SENSOR_TICKS;
    // Pressure break points are part of the calibration and can be edited; the throttle ones stand
    // for 0 and 100 %.
    load.Editable = pressure ? 1 : 0;
    load.Options = TTab::AXIS_BY_VALUE;
    load.ItemCount = SENSOR_POINTS;
    load.CollapsePolicy = CAxe::COLLAPSE_NEVER;
    load.Resizable = 0;
    load.KeptItem = CAxe::KEEP_LAST;
    load.HeaderColour = SENSOR_HEADER_COLOUR;
    return load;
}

// The voltage axis of a sensor curve.
TTab::AxisDefinition voltageAxis(TColor headerColour)
{
    TTab::AxisDefinition voltage;
    voltage.Key = "U";
    voltage.Unit = "V";
    // The raw limit of 5000 times the scale of 0.001 gives 5 V at the top of the axis.
    voltage.RawMax = 5000;
    voltage.Scale = 0.001; // mV shown as volts
    voltage.Ticks = VOLT_TICKS;
    voltage.Options = TTab::AXIS_FULL_COLOURS;
    voltage.MinItems = 0;
    // No items of its own: a sensor's voltages are kept in the sheet's cells, where
    // loadSensorPoints puts them.
    voltage.ItemCount = 0;
    voltage.CollapsePolicy = CAxe::COLLAPSE_NEVER;
    voltage.Resizable = 0;
    voltage.KeptItem = 0;
    voltage.HeaderColour = headerColour;
    return voltage;
}

// A sensor curve's sheet after its axes: the unit after the values, the
// small fonts, the axes within their limits.
void finishCurveSheet(TTab& editor, int sheet)
{
    CSheet& defined = editor.Sheets[sheet];
    defined.AxisZ.ShowUnit = 1;
    defined.TitleFontSize = SENSOR_FONT_SIZE;
    defined.TableFontSize = SENSOR_FONT_SIZE;
    // Has to follow the DefineSheetAxes calls, because it works on the limits they set.
    editor.ApplyAxisConstraints(&defined, CHANGE_ALL | CONSTRAIN_FORGET_EDIT);
    // Each curve editor has a single sheet, so 0 is the one just defined.
    editor.SelectSheet(0);
}

void defineSensorSheet(TTab& editor, const char* name, const char* loadCaption, bool pressure)
{
    const int sheet = editor.AddSheet(name, "", loadCaption, VOLTAGE_CAPTION, SENSOR_POINTS,
                                      SENSOR_POINTS, SENSOR_SHEET_FLAGS);
    TTab::AxisDefinition unused;
    unused.RawMax = 1;
    unused.Editable = 0;
    // Two columns exist, but the axis is collapsed on the first. Loading, reading and TakeTpsPoint
    // therefore use column 0 only.
    unused.ItemCount = SENSOR_POINTS;
    unused.CollapsePolicy = CAxe::COLLAPSE_ALWAYS;
    unused.Collapsed = 1;
    unused.Resizable = 0;
    unused.KeptItem = CAxe::KEEP_FIRST;
    unused.HeaderColour = SENSOR_HEADER_COLOUR;
    editor.DefineSheetAxes(sheet, TTab::AXIS_X, unused);
    editor.DefineSheetAxes(sheet, TTab::AXIS_Y, sensorLoadAxis(pressure));
    editor.DefineSheetAxes(sheet, TTab::AXIS_Z, voltageAxis(SENSOR_HEADER_COLOUR));
    finishCurveSheet(editor, sheet);
}

void defineLambdaSheet(TTab& editor)
{
    // One column here, unlike the two of the sensor sheets, and six rows of air-fuel ratio.
    const int sheet = editor.AddSheet("Lambda sensor", "", "AFR", "Voltage", 1, LAMBDA_POINTS,
                                      SHEET_LIVE | SHEET_SWAP_XY);
    TTab::AxisDefinition unused;
    unused.RawMax = 20000;
    unused.Editable = 0;
    unused.CollapsePolicy = CAxe::COLLAPSE_ALWAYS;
    unused.Collapsed = 1;
    unused.Resizable = 0;
    unused.HeaderColour = LAMBDA_X_HEADER_COLOUR;
    editor.DefineSheetAxes(sheet, TTab::AXIS_X, unused);

    TTab::AxisDefinition ratio;
    ratio.Key = "AFR";
    ratio.RawMax = 250;
    // Raw tenths: the limit of 250 is a ratio of 25.0.
    ratio.Scale = 0.1;
    ratio.Ticks = SENSOR_TICKS;
    ratio.Options = TTab::AXIS_BY_VALUE;
    ratio.ItemCount = LAMBDA_POINTS;
    ratio.CollapsePolicy = CAxe::COLLAPSE_NEVER;
    ratio.Resizable = 0;
    ratio.KeptItem = CAxe::KEEP_LAST;
    ratio.HeaderColour = LAMBDA_HEADER_COLOUR;
    editor.DefineSheetAxes(sheet, TTab::AXIS_Y, ratio);
    editor.DefineSheetAxes(sheet, TTab::AXIS_Z, voltageAxis(LAMBDA_HEADER_COLOUR));
    finishCurveSheet(editor, sheet);
}

// `points` needs at least SENSOR_POINTS entries, since the loop runs over the rows and not over
// the span.
void loadSensorPoints(TTab& editor, std::span<const SensorPoint> points, const ParamImage& image)
{
    CSheet& sheet = editor.Sheets[0];
    for (int row = 0; row < SENSOR_POINTS; ++row) {
        const SensorPoint& point = points[static_cast<std::size_t>(row)];
        sheet.Cell(0, row) = FieldRaw(image, point.voltage);
        if (point.pressure != nullptr) {
            sheet.AxisY.Values[static_cast<std::size_t>(row)] = FieldRaw(image, *point.pressure);
        }
    }
    // The curve is placed by the values just written, so its layout is renewed and not only its
    // drawing.
    editor.requestRepaint(REPAINT_LAYOUT);
}

// Counterpart of loadSensorPoints, with the same rows and the same fields, so a curve that was
// loaded and not edited is read back from the cells it was put in.
void readSensorPoints(const TTab& editor, std::span<const SensorPoint> points, ParamImage& image)
{
    const CSheet& sheet = editor.Sheets[0];
    for (int row = 0; row < SENSOR_POINTS; ++row) {
        const SensorPoint& point = points[static_cast<std::size_t>(row)];
        SetFieldRaw(image, point.voltage, 0, sheet.Cell(0, row));
        if (point.pressure != nullptr) {
            SetFieldRaw(image, *point.pressure, 0,
                        sheet.AxisY.Values[static_cast<std::size_t>(row)]);
        }
    }
}

const InputFunctionItem* inputFunction(int code)
{
    for (const InputFunctionItem& item : InputFunctionItems()) {
        if (item.code == code) {
            return &item;
        }
    }
    // The image may hold a code that is not in the list; UpdateVisibility checks for this null.
    return nullptr;
}

void showLabelOf(QWidget& page, const char* name, bool visible, bool enabled)
{
    QLabel& label = NamedChild<QLabel>(page, name);
    label.setVisible(visible);
    label.setEnabled(enabled);
}

} // namespace

MiscPage::MiscPage(const PageContext& context, QWidget* parent)
    : ParameterPage(context, "TabSheetRuzne", parent)
{
    // Three columns, so that the page shows whole in the smallest window:
    // limiters and the sensor choice; dwell and the sensor calibration; the
    // multifunction inputs.
    auto* columns = new QHBoxLayout(&content());
    auto* limits = new QVBoxLayout;
    limits->addWidget(buildSpinBoxGroup("GroupBoxLimiters", LIMITER_ROWS));
    limits->addWidget(buildSpinBoxGroup("GroupBoxQuickshift", QUICKSHIFT_ROWS));
    limits->addWidget(buildSensor());
    limits->addStretch();
    auto* dwell = new QVBoxLayout;
    dwell->addWidget(buildDwell());
    dwell->addLayout(buildSensorEditors());
    dwell->addStretch();
    columns->addLayout(limits);
    columns->addLayout(dwell);
    columns->addWidget(buildInputs(), 0, Qt::AlignTop);
    columns->addStretch(1);
    // The texts are set on the page's children, so all groups have to be built by now.
    ApplyFixedTexts(*this, MiscFixedTexts());
    compactLayouts();
}

QGroupBox* MiscPage::buildSpinBoxGroup(const char* name, std::span<const LabelledSpinBinding> rows)
{
    QGroupBox* group = addGroupBox(&content(), name);
    auto* grid = new QGridLayout(group);
    for (const LabelledSpinBinding& row : rows) {
        AddGridRow(*grid, addLabel(group, row.label), addSpinBox(row.box));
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
    // The index is the dwell mode as stored: Read and Load hand the array over as a whole, and
    // UpdateVisibility picks a button by DWELL_AUTO. The names therefore have to stay in code
    // order.
    for (std::size_t mode = 0; mode < dwellModes_.size(); ++mode) {
        dwellModes_[mode] = addRadioButton(names[mode]);
        modes->addWidget(dwellModes_[mode]);
    }
    modes->addStretch();
    // Spans both columns of row 0; the label and box pairs follow beneath.
    grid->addLayout(modes, 0, 0, 1, 2);
    for (const LabelledSpinBinding& row : DWELL_ROWS) {
        AddGridRow(*grid, addLabel(group, row.label), addSpinBox(row.box));
    }
    return group;
}

QWidget* MiscPage::buildSensor()
{
    auto* area = new QWidget(&content());
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    sensor_ = addRadioGroup("RadioGroupTpsIap", 3);
    for (int code : {LOAD_SENSOR_NONE, LOAD_SENSOR_TPS, LOAD_SENSOR_IAP}) {
        // Added without text; the code goes along with the item.
        sensor_->addItem(QString(), code);
    }
    layout->addWidget(sensor_);
    auto* buttons = new QHBoxLayout;
    tps0_ = addButton(area, "BitBtnTps0");
    tps100_ = addButton(area, "BitBtnTps100");
    // The argument is the row of the throttle sheet, so the 0 % button fills row 0 and the 100 %
    // button row 1.
    connect(tps0_, &QPushButton::clicked, this, [this] { TakeTpsPoint(0); });
    connect(tps100_, &QPushButton::clicked, this, [this] { TakeTpsPoint(1); });
    buttons->addWidget(tps0_);
    buttons->addWidget(tps100_);
    buttons->addStretch();
    layout->addLayout(buttons);
    return area;
}

QLayout* MiscPage::buildSensorEditors()
{
    // The two editors share one place; the sensor choice shows one at most.
    auto* place = new QGridLayout;
    const QSize size(SENSOR_EDITOR_WIDTH, SENSOR_EDITOR_HEIGHT);
    tpsEditor_ = createSensorEditor(TPS_EDITOR_ID, "TabTpsSensor", size);
    iapEditor_ = createSensorEditor(IAP_EDITOR_ID, "TabIapSensor", size);
    place->addWidget(tpsEditor_, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    // Same grid cell as the throttle editor. UpdateVisibility compares one sensor code with TPS
    // and with IAP, so the two are not shown on top of each other.
    place->addWidget(iapEditor_, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    // Created last, which fixes its place after the other two in the list of editors.
    lambdaEditor_ = createSensorEditor(LAMBDA_EDITOR_ID, "TabLambdaSensor",
                                       QSize(LAMBDA_EDITOR_WIDTH, LAMBDA_EDITOR_HEIGHT));
    // It is in no layout, and as a child widget it would appear along with the page unless hidden
    // explicitly.
    lambdaEditor_->hide();
    return place;
}

// An edit travels from the editor's change notice through MapEditors to the store step given here.
// That asks for a page commit, in which Read copies the curves into the image. MapEditors runs
// store steps before it is initialised as well, so this path does not wait for that.
TTab* MiscPage::createSensorEditor(int ownerId, const char* name, QSize size)
{
    // OnMiscCurveChanged: an edit in the curve commits the page.
    TTab* editor = context().editors.CreateMapEditor(
        ownerId, size.width(), size.height(), SENSOR_EDITOR_OPTIONS, &content(),
        [this] { context().changes.CommitChangesNow(); });
    editor->setObjectName(QString::fromLatin1(name));
    editor->setFixedSize(size);
    return editor;
}

QWidget* MiscPage::buildInputs()
{
    auto* area = new QWidget(&content());
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(addCheckBox("CheckBoxInNeutralSs", &field::InputNeutralSs));
    const char* const groups[] = {"RadioGroupInput1", "RadioGroupInput2"};
    const char* const inverse[] = {"CheckBoxInverseInput1", "CheckBoxInverseInput2"};
    for (std::size_t input = 0; input < inputs_.size(); ++input) {
        inputs_[input] = addRadioGroup(groups[input], INPUT_GROUP_COLUMNS);
        // Created without a field, unlike the neutral check box above: both inversions share one
        // byte, so Read and Load handle them bit by bit.
        inverse_[input] = addCheckBox(inverse[input]);
        layout->addWidget(inputs_[input]);
        layout->addWidget(inverse_[input]);
    }
    return area;
}

void MiscPage::Create()
{
    FillInputFunctionGroups();
    // Defining sheets writes into the editors. While this is held, a pending step is not committed
    // by the timer, so a half-defined page is not read.
    ControlChanges::Updating updating(context().changes);
    // Before the sheets, whose selection lays the table out by them.
    for (TTab* editor : {tpsEditor_, iapEditor_}) {
        editor->MaxVisibleColumns = SENSOR_POINTS;
        editor->setMaxVisibleRows(SENSOR_POINTS);
    }
    lambdaEditor_->MaxVisibleColumns = LAMBDA_VISIBLE_COLUMNS;
    lambdaEditor_->setMaxVisibleRows(LAMBDA_POINTS);
    defineSensorSheet(*tpsEditor_, "TP sensor", "TPS", false);
    defineSensorSheet(*iapEditor_,
                      "###IAP (intake pressure) sensor##IAP (ansaugdruck) sensor##Snímač IAP "
                      "(sacího tlaku)",
                      "###Pressure##Druck##Tlak", true);
    defineLambdaSheet(*lambdaEditor_);
    // The throttle percentages are set once, here. loadSensorPoints skips them for want of a
    // pressure field, and the axis definitions have to come first.
    for (int row = 0; row < SENSOR_POINTS; ++row) {
        tpsEditor_->Sheets[0].AxisY.Values[static_cast<std::size_t>(row)] =
            TPS_PERCENT_AT_POINT[row];
    }
}

void MiscPage::FillInputFunctionGroups()
{
    // Nests with the one in Create and is needed when the lists are refilled alone: clearing and
    // adding items must not pass for a choice by the user.
    ControlChanges::Updating updating(context().changes);
    int rows = INPUT_GROUP_MIN_ROWS;
    for (unsigned mask : INPUT_FUNCTION_MASKS) {
        // The longer list sets the height of both groups: with 7 and 4 functions allowed, both get
        // 7 rows; with 3 and 4, both get the minimum of 5.
        rows = std::max(rows, std::popcount(mask));
    }
    std::array<int, 2> selected{};
    for (std::size_t input = 0; input < inputs_.size(); ++input) {
        RadioGroup& group = *inputs_[input];
        const bool enabled = group.isEnabled();
        // isHidden tells the group's own state. isVisible would also be false while the page
        // itself is not shown, and the group would then be left hidden for good.
        const bool hidden = group.isHidden();
        // Hidden during the rebuild, so the intermediate lists are not laid out on screen.
        group.hide();
        selected[input] = group.clearItems();
        // Sorts by display order without touching the list: one pass for each order, and items of
        // equal order keep their sequence.
        for (int order = 0; order < INPUT_DISPLAY_ORDERS; ++order) {
            for (const InputFunctionItem& item : InputFunctionItems()) {
                // A function is offered on this input if the bit numbered by its code is set: code
                // 3 needs mask bit 8.
                if (item.order == order && (INPUT_FUNCTION_MASKS[input] & (1u << item.code))) {
                    group.addItem(QString::fromStdString(SelectLanguageText(item.text)), item.code);
                }
            }
        }
        while (group.count() < rows) {
            // Filler rows have no text and carry INPUT_OFF, so their code is a valid one.
            group.addItem(QString(), INPUT_OFF, true);
        }
        // Restored by position, not by code. This holds as long as the masks and the display
        // orders give the same sequence as before the refill.
        group.setItemIndex(selected[input]);
        group.setEnabled(enabled);
        group.setHidden(hidden);
    }
}

void MiscPage::Read()
{
    readBoundControls();
    // Comes after the bound controls and before the mode is read back: the fixed times below
    // replace the dwell time that the box has just written.
    RadioButtonsToByteParam(dwellModes_, image(), field::DwellMode.address);
    const int mode = image().Adrb(field::DwellMode.address);
    if (mode == DWELL_SHORT || mode == DWELL_LONG) {
        image().Adrb(field::DwellTime.address) =
            mode == DWELL_SHORT ? DWELL_TIME_SHORT : DWELL_TIME_LONG;
        // Writing the box would otherwise count as a change by the user and ask for another commit
        // in the middle of this one.
        ControlChanges::Updating updating(context().changes);
        // Keeps the box in step with the image. With Short chosen it now holds 10, and the next
        // Read takes the same value from it.
        ParamToSpinBox(spinBox("EditDwellTime"), image(), DWELL_ROWS[0].box);
    }
    RadioGroupToByteParam(*sensor_, image(), field::LoadSensor.address);
    std::uint8_t& inversion = image().Adrb(field::InputInversion.address);
    for (std::size_t input = 0; input < inputs_.size(); ++input) {
        RadioCodeToByteParam(*inputs_[input], image(),
                             field::InputFunction.address + static_cast<int>(input));
        const auto bit = static_cast<std::uint8_t>(1u << input);
        // Touches only the bit of this input. With the byte at 5, input 1 unchecked and input 2
        // checked, 5 becomes 4 and then 6; bit 2 is kept.
        inversion = inverse_[input]->isChecked() ? inversion | bit : inversion & ~bit;
    }
    // Both curves are read whatever sensor is chosen. The hidden one still holds its own values,
    // so switching sensors does not lose a calibration.
    readSensorPoints(*tpsEditor_, TPS_POINTS, image());
    readSensorPoints(*iapEditor_, IAP_POINTS, image());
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
        // Bit 0 belongs to the first input and bit 1 to the second, as Read writes them.
        inverse_[input]->setChecked((inversion & (1 << input)) != 0);
    }
    loadSensorPoints(*tpsEditor_, TPS_POINTS, image());
    loadSensorPoints(*iapEditor_, IAP_POINTS, image());
    UpdateVisibility();
}

void MiscPage::UpdateVisibility()
{
    // The flags are worked out anew from the state, and all below relies on them and on the image,
    // not on the controls. After a change by the user, Read therefore has to come first.
    UpdateInputFunctionFlags(context().state);
    const InputFunctionFlags& flags = context().state.inputFunctionFlags;

    const bool quickshift = flags[INPUT_FLAG_QUICKSHIFT];
    for (const char* name : {"EditClutchTime", "EditClutchPause"}) {
        spinBox(name).setEnabled(quickshift);
        spinBox(name).setArrowsVisible(quickshift);
    }
    for (const LabelledSpinBinding& row : QUICKSHIFT_ROWS) {
        // The rows of unused functions stay in place and are greyed out, so the page does not jump
        // when an input is given another function.
        showLabelOf(*this, row.label, true, quickshift);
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
    // Manual shows the time and the dynamic part, automatic the correction and the dynamic part.
    // Short and Long show none of the three, their time being fixed. The remaining dwell rows do
    // not depend on the mode and are not touched.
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
    for (QWidget* tps : {static_cast<QWidget*>(tps0_), static_cast<QWidget*>(tps100_),
                         static_cast<QWidget*>(tpsEditor_)}) {
        // Without a sensor both comparisons fail, and the buttons and both curves disappear.
        tps->setVisible(sensor == LOAD_SENSOR_TPS);
    }
    iapEditor_->setVisible(sensor == LOAD_SENSOR_IAP);

    const bool neutral = flags[INPUT_FLAG_NEUTRAL_SIDE_STAND];
    for (std::size_t input = 0; input < inputs_.size(); ++input) {
        // An empty mask means that this input has no functions to offer, so its group and its
        // inversion box are hidden.
        const bool shown = INPUT_FUNCTION_MASKS[input] != 0;
        inputs_[input]->setVisible(shown);
        // The combined neutral and side stand function takes over both inputs, so neither can be
        // given another function meanwhile.
        inputs_[input]->setEnabled(!neutral);
        const int code = image().Adrb(field::InputFunction.address + static_cast<int>(input));
        const InputFunctionItem* item = inputFunction(code);
        // The null test has to stand before `item->invertible`. Hiding the box does not clear it:
        // Read still stores its check mark.
        inverse_[input]->setVisible(shown && code != INPUT_OFF && item != nullptr &&
                                    item->invertible && !neutral);
    }
}

void MiscPage::TakeTpsPoint(int point)
{
    // Without a connection there is no current voltage to take, and the point keeps its value.
    if (!context().host.connected()) {
        return;
    }
    // Copied without conversion, so the live voltage has to be in the cell's raw unit, where 1000
    // is 1 V.
    tpsEditor_->Sheets[0].Cell(0, point) = context().host.liveValues().sensorVoltage;
    // The assignment only changes the sheet and sends no change notice. The commit makes Read
    // carry the new point into the image, along with any step still pending.
    context().changes.CommitChangesNow();
}
