/*
 * Edits the power outputs, each with a choice of function, two map editors and a row of spin
 * boxes, of which only those the function uses are shown. Load takes values from the image to the
 * controls and Read takes them back; a newly picked function runs Read, defaults, validation, Load
 * and recording, in that order. UpdateVisibility remembers the load sensor and the functions it
 * last saw and reshapes the editors only when one of them differs. Create has to run before these
 * methods, because it adds the sheet they all reach as Sheets[0].
 */
#include "app/pages/power_out_page.h"

#include "app/languages/item_lists.h"
#include "app/pages/map_editors.h"
#include "app/pages/map_fields.h"
#include "app/pages/param_spin_box.h"
#include "app/pages/power_out_texts.h"
#include "app/pages/radio_group.h"
#include "common/language_text.h"
#include "mapedit/tab.h"
#include "params/param_codes.h"
#include "params/param_defaults.h"
#include "params/param_validation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

namespace {

// The output's index is added to these: outputs 0 and 1 take 25 and 26 for the on/off grids, 33
// and 34 for the PWM maps. The two runs must not overlap.
constexpr int ON_OFF_OWNER_ID = 25;
constexpr int PWM_OWNER_ID = 33;
// Both editors start as on/off grids, for the grid's narrow row headers; the
// PWM map then drops the grid.
constexpr std::uint32_t EDITOR_OPTIONS = TAB_OPT_TABLE | TAB_OPT_2D | TAB_OPT_CELL_GRID;
constexpr int FUNCTION_COLUMNS = 3;
constexpr int CONSTRAIN_SHEET = CHANGE_ALL | CONSTRAIN_FORGET_EDIT;
constexpr TColor AXIS_HEADER_COLOUR = 0xFCE2F4;

// The on/off grid: three rpm lines and two load lines bound 4 x 3 cells, one
// bit each in the grid bytes.
constexpr int ON_OFF_LOAD_POINTS = 2;
constexpr int ON_OFF_COLUMNS = POWER_OUT_RPM_THRESHOLDS + 1;
constexpr int ON_OFF_ROWS = POWER_OUT_GRID_ROWS;
constexpr int ON_OFF_STATE_MAX = 2;
constexpr int ON_OFF_TABLE_FONT_SIZE = 10;
constexpr int PWM_TABLE_FONT_SIZE = 8;
constexpr int AXIS_FONT_SIZE = 8;
// The gear shift light's second on-state, in the cell it flashes from.
constexpr int SHIFT_LIGHT_COLUMNS = 2;
// The value is odd, so its low bit is 1 and the cell is stored as on when the grid goes back to
// its bits.
constexpr int SHIFT_LIGHT_FLASH = 3;
constexpr int SHIFT_LIGHT_FLASH_COLUMN = 1;

// Throttle thresholds: the low one must leave room for the high one.
constexpr int THROTTLE_LOW_MAX = 99;
constexpr int THROTTLE_HIGH_MAX = 100;
constexpr int PRESSURE_MAX = 999;

// The special pulse's map holds the period in 0.05 s steps, at least the
// pulse (in 5 ms steps) rounded up.
constexpr double PERIOD_SCALE = 0.05;
// In raw steps: 200 times 0.05 s is a period of 10 s. It also fits the byte in which a map cell is
// stored.
constexpr int PERIOD_MAX = 200;
// A period step of 50 ms holds ten pulse steps of 5 ms.
constexpr int PULSE_STEPS_PER_PERIOD_STEP = 10;
constexpr int DUTY_MAX = 100;

constexpr int DUTY_STEP = 10;
constexpr int FREQUENCY_STEP = 2;

const TickRange ON_OFF_RPM_TICKS[] = {{25000, 2000, 1000, 1000, 2000}};
const TickRange ON_OFF_LOAD_TICKS[] = {{100, 25, 25, 10, 25}};

// By Setting: hysteresis, frequency, pulse, PWM duty.
const std::array<std::array<LabelledSpinBinding, 4>, POWER_OUT_COUNT> SETTING_ROWS = {{
    {{{{"EditPOutHysteresis1", &field::PowerOutHysteresis[0]}, "LabelPOutHysteresis1"},
      {{"EditPOutFrequency1", &field::PowerOutSpwmFrequency[0], 0, FREQUENCY_STEP},
       "LabelPOutFrequency1"},
      {{"EditPOutPulse1", &field::PowerOutSpecialPulse[0]}, "LabelPOutPulse1"},
      {{"EditPOutPwm1", &field::PowerOutSpwmDuty[0], 0, DUTY_STEP}, "LabelPOutPwm1"}}},
    {{{{"EditPOutHysteresis2", &field::PowerOutHysteresis[1]}, "LabelPOutHysteresis2"},
      {{"EditPOutFrequency2", &field::PowerOutSpwmFrequency[1], 0, FREQUENCY_STEP},
       "LabelPOutFrequency2"},
      {{"EditPOutPulse2", &field::PowerOutSpecialPulse[1]}, "LabelPOutPulse2"},
      {{"EditPOutPwm2", &field::PowerOutSpwmDuty[1], 0, DUTY_STEP}, "LabelPOutPwm2"}}},
}};

// Outputs count from 0 in the code and from 1 in the control names: "TabPOutPwm" with output 0
// gives "TabPOutPwm1".
QString numbered(const char* name, int output)
{
    return QString::fromLatin1(name) + QString::number(output + 1);
}

// The least period of the Special Pulse map, in its raw steps.
int LeastPeriod(const ParamImage& image, int output)
{
    // Adding 9 before the whole-number division rounds up: a pulse of 10 steps (50 ms) gives 1, 11
    // steps (55 ms) give 2, and 0 gives 0.
    return (FieldRaw(image, field::PowerOutSpecialPulse[output]) + PULSE_STEPS_PER_PERIOD_STEP -
            1) /
           PULSE_STEPS_PER_PERIOD_STEP;
}

// A load axis in throttle % or in kPa; without a sensor it stays as it was
// (the caller collapses it).
void LabelLoadAxis(CAxe& load, int sensor)
{
    if (sensor != LOAD_SENSOR_TPS && sensor != LOAD_SENSOR_IAP) {
        return;
    }
    const bool iap = sensor == LOAD_SENSOR_IAP;
    load.SetCaption(iap ? "IAP" : "TP");
    load.SetKey(iap ? "IAP" : "TP");
    load.SetUnit(iap ? "kPa" : "%");
    load.ShowUnit = 1;
    // Only the limits change here. Points already on the axis keep their numbers, which is why
    // showFunction fits them itself when the sensor becomes a throttle.
    load.RawMin = 0;
    load.RawMax = iap ? PRESSURE_MAX : THROTTLE_HIGH_MAX;
}

// Without a load sensor the load axis has nothing to show: it stays
// collapsed, and the editor offers no choice of axes.
void FollowLoadSensor(CAxe& load, int sensor)
{
    const bool fitted = sensor != LOAD_SENSOR_NONE;
    // Each call with a sensor fitted opens the axis again, even if the user had collapsed it, so
    // callers must not run this on every load.
    load.Collapsed = fitted ? 0 : 1;
    load.CollapsePolicy = fitted ? CAxe::COLLAPSE_BY_USER : CAxe::COLLAPSE_ALWAYS;
}

// Where an editor's break points live: rpm points in bytes, load points in words.
struct BreakPointFields {
    int rpmAddress;
    int rpmCount;
    // Counts words, so the next load point is at + 1 and not at + 2.
    int loadWord;
    int loadCount;
};

BreakPointFields OnOffBreakPoints(int output)
{
    // The two load thresholds are taken as one run that starts at the low one; the high one has to
    // lie in the next word.
    return {field::PowerOutRpmThresholds[output].address, POWER_OUT_RPM_THRESHOLDS,
            field::PowerOutLoadLow[output].address, ON_OFF_LOAD_POINTS};
}

BreakPointFields PwmBreakPoints(int output)
{
    return {field::PowerOutPwmRpmAxis[output].address, PWM_RPM_POINTS,
            field::PowerOutPwmLoadAxis[output].address, PWM_LOAD_POINTS};
}

void LoadBreakPoints(CSheet& sheet, const ParamImage& image, const BreakPointFields& fields)
{
    // The count comes from the fields, not from the axis: the shift light lowers the axis's
    // ItemCount to 2, and the points it does not show must still be loaded.
    for (int point = 0; point < fields.rpmCount; ++point) {
        sheet.AxisX.Values[point] = image.Adrb(fields.rpmAddress + point);
    }
    for (int point = 0; point < fields.loadCount; ++point) {
        sheet.AxisY.Values[point] = image.Adrw(fields.loadWord + point);
    }
}

// Each point in its low 8 or 16 bits.
void StoreBreakPoints(const CSheet& sheet, ParamImage& image, const BreakPointFields& fields)
{
    // Points that are not shown are written back too, so they survive a load and a store
    // unchanged.
    for (int point = 0; point < fields.rpmCount; ++point) {
        image.Adrb(fields.rpmAddress + point) =
            static_cast<std::uint8_t>(sheet.AxisX.Values[point]);
    }
    for (int point = 0; point < fields.loadCount; ++point) {
        image.setAdrw(fields.loadWord + point,
                      static_cast<std::uint16_t>(sheet.AxisY.Values[point]));
    }
}

// The one sheet of an output's editor: rpm by load, neither axis resizable.
struct EditorShape {
    int visibleColumns;
    int visibleRows;
    int rpmPoints;
    int loadPoints;
    std::span<const TickRange> rpmTicks;
    std::span<const TickRange> loadTicks;
    int valueMax;
    int valueEditable;
    int tableFontSize;
};
// The thresholds are lines between cells, so there is one more column and one more row than there
// are points. Editing of the values starts switched off; showFunction turns it on for
// POWER_OUT_SPECIAL and off for the shift light.
const EditorShape ON_OFF_SHAPE{.visibleColumns = ON_OFF_COLUMNS,
                               .visibleRows = ON_OFF_ROWS,
                               .rpmPoints = POWER_OUT_RPM_THRESHOLDS,
                               .loadPoints = ON_OFF_LOAD_POINTS,
                               .rpmTicks = ON_OFF_RPM_TICKS,
                               .loadTicks = ON_OFF_LOAD_TICKS,
                               .valueMax = ON_OFF_STATE_MAX,
                               .valueEditable = 0,
                               .tableFontSize = ON_OFF_TABLE_FONT_SIZE};
// Here each break point has a column or row of its own, so the visible counts equal the numbers of
// points.
const EditorShape PWM_SHAPE{.visibleColumns = PWM_RPM_POINTS,
                            .visibleRows = PWM_LOAD_POINTS,
                            .rpmPoints = PWM_RPM_POINTS,
                            .loadPoints = PWM_LOAD_POINTS,
                            .rpmTicks = RPM_TICKS,
                            .loadTicks = {},
                            .valueMax = DUTY_MAX,
                            .valueEditable = 1,
                            .tableFontSize = PWM_TABLE_FONT_SIZE};

// Meant to run once for each editor: every call adds another sheet, while the page works on
// Sheets[0] alone. The returned reference lets the caller finish the fonts and units of its own
// kind of map.
CSheet& DefineEditor(TTab& editor, const EditorShape& shape)
{
    editor.MaxVisibleColumns = shape.visibleColumns;
    editor.setMaxVisibleRows(shape.visibleRows);
    const int sheet = editor.AddSheet("1", CAxe::RPM_CAPTION, "TP", "Pout1", shape.rpmPoints,
                                      shape.loadPoints, SHEET_LIVE);

    // The common rpm definition is only a starting point. The changes below must be made before
    // DefineSheetAxes receives it.
    TTab::AxisDefinition rpm = MapRpmAxis(CAxe::COLLAPSE_NEVER, 0, AXIS_HEADER_COLOUR);
    rpm.Ticks = shape.rpmTicks;
    rpm.ItemCount = shape.rpmPoints;
    rpm.Resizable = 0;
    editor.DefineSheetAxes(sheet, TTab::AXIS_X, rpm);

    TTab::AxisDefinition load = MapLoadAxis(TTab::AXIS_BY_VALUE, 0, AXIS_HEADER_COLOUR);
    load.Ticks = shape.loadTicks;
    load.Editable = 1;
    load.ItemCount = shape.loadPoints;
    editor.DefineSheetAxes(sheet, TTab::AXIS_Y, load);

    TTab::AxisDefinition value;
    value.Key = "PO";
    value.RawMax = shape.valueMax;
    value.Ticks = ADVANCE_TICKS;
    value.Editable = shape.valueEditable;
    value.Options = TTab::AXIS_FULL_COLOURS;
    value.HeaderColour = AXIS_HEADER_COLOUR;
    editor.DefineSheetAxes(sheet, TTab::AXIS_Z, value);

    CSheet& defined = editor.Sheets[sheet];
    // Comes after all three axes are defined, because the constraints are applied to the sheet as
    // a whole.
    editor.ApplyAxisConstraints(&defined, CONSTRAIN_SHEET);
    defined.TableFontSize = shape.tableFontSize;
    editor.SelectSheet(0);
    return defined;
}

// Sets everything in which the duty map and the period map differ. Both share one sheet, so
// anything left out here would remain from the function shown before.
void ShowValueAxis(CAxe& value, const char* caption, const char* key, const char* unit,
                   double scale, int rawMin, int rawMax)
{
    value.SetCaption(caption);
    value.SetKey(key);
    value.SetUnit(unit);
    value.SetScale(scale);
    value.RawMin = rawMin;
    value.RawMax = rawMax;
}

} // namespace

PowerOutPage::PowerOutPage(const PageContext& context, QWidget* parent)
    : ParameterPage(context, "TabSheetPOut", parent)
{
    auto* columns = new QHBoxLayout(&content());
    columns->setContentsMargins(4, 4, 4, 4);
    columns->setSpacing(12);
    for (int output = 0; output < POWER_OUT_COUNT; ++output) {
        columns->addWidget(buildOutput(output), 1);
    }
    // The controls are looked up on the page, so the blocks of all outputs have to be built first.
    ApplyFixedTexts(*this, PowerOutFixedTexts());
}

QWidget* PowerOutPage::buildOutput(int output)
{
    Output& out = outputs_[output];
    auto* block = new QWidget(&content());
    auto* maps = new QVBoxLayout(block);
    maps->setContentsMargins(0, 0, 0, 0);

    // The functions above the maps, in rows, so that the maps get the
    // block's whole width for their columns.
    out.functions = new RadioGroup(block, FUNCTION_COLUMNS);
    out.functions->setObjectName(numbered("RadioGroupPOut", output));
    connect(out.functions, &RadioGroup::itemClicked, this,
            [this, output] { RadioGroupPOutClick(output); });
    maps->addWidget(out.functions);

    // Starting sizes only; once the page is laid out, the layouts decide how large the editors
    // are.
    const int width = content().width() / POWER_OUT_COUNT;
    const int height = content().height() / 2;
    out.onOff = context().editors.CreateMapEditor(ON_OFF_OWNER_ID + output, width, height,
                                                  EDITOR_OPTIONS, block);
    out.onOff->setObjectName(numbered("TabPOutOnOff", output));
    maps->addWidget(out.onOff, 1);
    out.pwm = context().editors.CreateMapEditor(PWM_OWNER_ID + output, width, height,
                                                EDITOR_OPTIONS, block);
    out.pwm->removeOptions(TAB_OPT_CELL_GRID);
    out.pwm->setObjectName(numbered("TabPOutPwm", output));
    maps->addWidget(out.pwm, 1);

    auto* settings = new QHBoxLayout;
    settings->setContentsMargins(0, 0, 0, 0);
    for (int setting = 0; setting < SETTING_COUNT; ++setting) {
        if (setting == PWM_DUTY) {
            settings->addSpacing(16);
        }
        // One index picks the binding, the edit and the label, and showFunction uses it for its
        // list of visible settings. A new setting needs its place in the same order in all of
        // them.
        const LabelledSpinBinding& row = SETTING_ROWS[output][setting];
        out.edits[setting] = addSpinBox(row.box);
        out.labels[setting] = addLabel(block, row.label);
        settings->addWidget(out.edits[setting]);
        settings->addWidget(out.labels[setting]);
    }
    settings->addStretch(1);
    // The spin boxes were created on the content widget; joining the block's layout makes them
    // children of the block.
    maps->addLayout(settings);
    // With a stretch of 0 it gives way to a visible map and takes the spare height only when both
    // maps are hidden, which keeps the controls at the top.
    maps->addStretch(0);
    return block;
}

void PowerOutPage::Create()
{
    for (int output = 0; output < POWER_OUT_COUNT; ++output) {
        defineOnOffEditor(output);
        definePwmEditor(output);
        FillPowerOutFunctions(output);
    }
    // Has to come last: it writes into the sheets and selects among the functions that the loop
    // has just made.
    Load();
}

void PowerOutPage::defineOnOffEditor(int output)
{
    CSheet& grid = DefineEditor(*outputs_[output].onOff, ON_OFF_SHAPE);
    grid.AxisX.FontSize = AXIS_FONT_SIZE;
    grid.AxisY.FontSize = AXIS_FONT_SIZE;
}

void PowerOutPage::definePwmEditor(int output)
{
    CSheet& map = DefineEditor(*outputs_[output].pwm, PWM_SHAPE);
    for (CAxe* axis : {&map.AxisX, &map.AxisY, &map.AxisZ}) {
        axis->FontSize = AXIS_FONT_SIZE;
    }
    map.AxisZ.SetUnit("%");
    // Stays on from here. showFunction later changes only the unit's text, between % and s.
    map.AxisZ.ShowUnit = 1;
}

void PowerOutPage::FillPowerOutFunctions(int output)
{
    // Marks the refill as the program's own work until the method returns, so that it is not taken
    // for a pick by the user.
    ControlChanges::Updating updating(context().changes);
    RadioGroup& group = *outputs_[output].functions;
    group.setTitle(QString::fromStdString(SelectLanguageText(PowerOutGroupCaption(output))));
    // Emptying the group first lets a repeated call replace the list, in the language then
    // selected, instead of adding to it.
    group.clearItems();
    for (const CodedItem& item : PowerOutFunctionItems()) {
        group.addItem(QString::fromStdString(SelectLanguageText(item.text)), item.code);
    }
    // The selection went with the old items, so it is set again from the image.
    ByteParamToRadioCode(group, image(), field::PowerOutMode[output].address);
}

void PowerOutPage::LoadPowerOutMaps(int output)
{
    const ParamImage& params = image();
    CSheet& grid = outputs_[output].onOff->Sheets[0];
    LoadBreakPoints(grid, params, OnOffBreakPoints(output));
    for (int row = 0; row < ON_OFF_ROWS; ++row) {
        const int bits = params.Adrb(field::PowerOutGrid[output].address + row);
        for (int column = 0; column < ON_OFF_COLUMNS; ++column) {
            // Bit 0 is the leftmost column: a byte of 5 (binary 0101) switches on columns 0 and 2.
            grid.Cell(column, row) = (bits >> column) & 1;
        }
    }
    // The grid bytes have only one bit for a cell and cannot hold the flash state. It is laid over
    // the cell after the bits are loaded.
    if (FieldRaw(params, field::PowerOutMode[output]) == POWER_OUT_SHIFT_LIGHT) {
        // In the row the light's grid shows, its load axis being collapsed.
        grid.Cell(SHIFT_LIGHT_FLASH_COLUMN, grid.AxisY.ResolveKeptIndex()) = SHIFT_LIGHT_FLASH;
    }

    CSheet& map = outputs_[output].pwm->Sheets[0];
    LoadBreakPoints(map, params, PwmBreakPoints(output));
    for (int row = 0; row < PWM_LOAD_POINTS; ++row) {
        for (int column = 0; column < PWM_RPM_POINTS; ++column) {
            // Cells lie row by row, with rpm running fastest: column 2 of row 1 is at offset
            // PWM_RPM_POINTS + 2.
            map.Cell(column, row) = params.Adrb(field::PowerOutPwmCells[output].address +
                                                row * PWM_RPM_POINTS + column);
        }
    }
    outputs_[output].onOff->requestRepaint(REPAINT_LAYOUT);
    outputs_[output].pwm->requestRepaint(REPAINT_LAYOUT);
}

void PowerOutPage::StorePowerOutMaps(int output)
{
    ParamImage& params = image();
    const CSheet& grid = outputs_[output].onOff->Sheets[0];
    StoreBreakPoints(grid, params, OnOffBreakPoints(output));
    for (int row = 0; row < ON_OFF_ROWS; ++row) {
        // The byte is rebuilt from 0, so the bits beyond the last column are written as 0.
        int bits = 0;
        for (int column = 0; column < ON_OFF_COLUMNS; ++column) {
            // Only the low bit counts, so a flash cell of 3 is stored as 1. Columns 0 and 2
            // switched on give 1 + 4 = 5, the reverse of the load.
            bits |= (grid.Cell(column, row) & 1) << column;
        }
        params.Adrb(field::PowerOutGrid[output].address + row) = static_cast<std::uint8_t>(bits);
    }

    const CSheet& map = outputs_[output].pwm->Sheets[0];
    StoreBreakPoints(map, params, PwmBreakPoints(output));
    for (int row = 0; row < PWM_LOAD_POINTS; ++row) {
        for (int column = 0; column < PWM_RPM_POINTS; ++column) {
            // Same cell order as in loading. A duty ends at 100 and a period at 200 raw steps, so
            // values within the axis limits fit the byte.
            params.Adrb(field::PowerOutPwmCells[output].address + row * PWM_RPM_POINTS + column) =
                static_cast<std::uint8_t>(map.Cell(column, row));
        }
    }
}

// Takes the hysteresis from the image and not from its spin box, so the image must be up to date
// before the call. The marker gets the value as shown, not the raw one.
void PowerOutPage::markHysteresis(int output)
{
    TTab& editor = *outputs_[output].onOff;
    editor.setGridMarker(field::PowerOutHysteresis[output].shown(
        FieldRaw(image(), field::PowerOutHysteresis[output])));
    editor.requestRepaint(REPAINT_LAYOUT);
}

void PowerOutPage::Load()
{
    // Covers the whole load, including the visibility update at its end, so that none of the
    // values written here is recorded as the user's change.
    ControlChanges::Updating updating(context().changes);
    const ParamImage& params = image();
    loadBoundControls();
    for (int output = 0; output < POWER_OUT_COUNT; ++output) {
        ByteParamToRadioCode(*outputs_[output].functions, params,
                             field::PowerOutMode[output].address);
        // The pulse length can change while the function stays the same, and showFunction would
        // not run then. So the lower limit of the period is brought up to date here: a pulse going
        // from 10 to 11 steps raises it from 1 to 2. The cells themselves are not altered by this.
        if (FieldRaw(params, field::PowerOutMode[output]) == POWER_OUT_SPECIAL_PULSE) {
            CAxe& period = outputs_[output].pwm->Sheets[0].AxisZ;
            const int least = LeastPeriod(params, output);
            if (period.RawMin != least) {
                period.RawMin = least;
                outputs_[output].pwm->requestRepaint(REPAINT_LAYOUT);
            }
        }
        LoadPowerOutMaps(output);
        markHysteresis(output);
    }
    // Must follow the loading of the maps: after a change of sensor it trims the thresholds on
    // show, and loading them later would undo that.
    UpdateVisibility();
}

void PowerOutPage::Read()
{
    // Comes first because markHysteresis below reads the hysteresis that this call has just put
    // into the image.
    readBoundControls();
    for (int output = 0; output < POWER_OUT_COUNT; ++output) {
        RadioCodeToByteParam(*outputs_[output].functions, image(),
                             field::PowerOutMode[output].address);
        markHysteresis(output);
        // Stores both maps whatever the function is, so the contents of a hidden map are kept as
        // well.
        StorePowerOutMaps(output);
    }
}

void PowerOutPage::RadioGroupPOutClick(int output)
{
    // Refilling or loading the group can select an item too; only a pick by the user may go on to
    // overwrite settings with defaults.
    if (context().changes.updatingControls()) {
        return;
    }
    // Reading the page stores the picked function with the rest.
    Read();
    // Follows Read, which would otherwise put the old contents of the controls back over the
    // defaults.
    SetPowerOutDefaults(image(), output, POWER_OUT_LEVEL_PICKED);
    // Checks the image with the new defaults in it, before Load shows the result and the change is
    // recorded.
    ValidateParams(context().state);
    Load();
    context().host.recordParamChangeAndProgram();
}

void PowerOutPage::UpdateVisibility()
{
    const int sensor = FieldRaw(image(), field::LoadSensor);
    // Kept in a local variable because the remembered sensor is replaced before the loop, and
    // every output still has to learn of the change.
    const bool sensorChanged = sensor != seenSensor_;
    seenSensor_ = sensor;
    for (int output = 0; output < POWER_OUT_COUNT; ++output) {
        const int function = FieldRaw(image(), field::PowerOutMode[output]);
        const bool functionChanged = function != seenFunctions_[output];
        seenFunctions_[output] = function;
        // This runs at the end of each Load. Without the test, a load axis that the user has
        // collapsed would open again every time. A change of sensor concerns all outputs, a change
        // of function only its own.
        if (sensorChanged || functionChanged) {
            showFunction(output, function, sensorChanged);
        }
    }
}

void PowerOutPage::showFunction(int output, int function, bool sensorChanged)
{
    const int sensor = FieldRaw(image(), field::LoadSensor);
    Output& out = outputs_[output];
    const bool onOff = function == POWER_OUT_SHIFT_LIGHT || function == POWER_OUT_SPECIAL;
    const bool pwm = function == POWER_OUT_SPECIAL_PWM || function == POWER_OUT_SPECIAL_PULSE;
    out.onOff->setVisible(onOff);
    out.pwm->setVisible(pwm);
    // In the order of the setting index. Hysteresis belongs to both on/off functions, each of the
    // others to a single one. A function that is none of the four named here leaves both maps and
    // all settings hidden.
    const std::array<bool, SETTING_COUNT> settingShown = {onOff, function == POWER_OUT_SPECIAL_PWM,
                                                          function == POWER_OUT_SPECIAL_PULSE,
                                                          function == POWER_OUT_SPECIAL};
    for (int setting = 0; setting < SETTING_COUNT; ++setting) {
        out.edits[setting]->setVisible(settingShown[setting]);
        out.labels[setting]->setVisible(settingShown[setting]);
    }

    CSheet& grid = out.onOff->Sheets[0];
    if (function == POWER_OUT_SHIFT_LIGHT) {
        // Only the count shrinks. The remaining rpm threshold stays in the axis values and is
        // still stored by Read.
        grid.AxisX.ItemCount = SHIFT_LIGHT_COLUMNS;
        grid.AxisY.Collapsed = 1;
        grid.AxisZ.Editable = 0;
    } else if (function == POWER_OUT_SPECIAL) {
        // Both on/off functions use the same sheet, so what the shift light reduced is restored
        // here.
        grid.AxisX.ItemCount = POWER_OUT_RPM_THRESHOLDS;
        grid.AxisY.ItemCount = ON_OFF_LOAD_POINTS;
        grid.AxisZ.Editable = 1;
        FollowLoadSensor(grid.AxisY, sensor);
    }
    if (sensorChanged) {
        // Only the shown thresholds are fitted to a throttle in %: the image
        // changes with the next recorded change, never behind the user's back.
        if (sensor == LOAD_SENSOR_TPS) {
            // Thresholds of 300 and 500 from a pressure sensor become 99 and 100, so the low one
            // stays below the high one. A pair of 40 and 80 is left as it is.
            grid.AxisY.Values[0] = std::min(grid.AxisY.Values[0], THROTTLE_LOW_MAX);
            grid.AxisY.Values[1] = std::min(grid.AxisY.Values[1], THROTTLE_HIGH_MAX);
        }
        LabelLoadAxis(grid.AxisY, sensor);
    }
    // The axis settings above affect which choices the editor offers, so the bar is built again
    // after them.
    out.onOff->BuildButtonBar();
    out.onOff->requestRepaint(REPAINT_LAYOUT);

    CSheet& map = out.pwm->Sheets[0];
    // Done even while the map is hidden. The axis is relabelled only at a change of sensor, so a
    // function picked later would otherwise show the map with the old unit.
    if (sensorChanged) {
        FollowLoadSensor(map.AxisY, sensor);
        LabelLoadAxis(map.AxisY, sensor);
        out.pwm->BuildButtonBar();
        out.pwm->requestRepaint(REPAINT_LAYOUT);
    }
    if (function == POWER_OUT_SPECIAL_PWM) {
        // Needed again for a change of function alone, which skips the block above.
        FollowLoadSensor(map.AxisY, sensor);
        ShowValueAxis(map.AxisZ, "PWM", "PWM", "%", 1.0, 0, DUTY_MAX);
        out.pwm->requestRepaint(REPAINT_LAYOUT);
    } else if (function == POWER_OUT_SPECIAL_PULSE) {
        FollowLoadSensor(map.AxisY, sensor);
        // The lower limit depends on the output's pulse: 25 steps (125 ms) round up to 3 raw
        // steps, a least period of 0.15 s.
        ShowValueAxis(map.AxisZ, "###Periode##Periode##Perioda", "T", "s", PERIOD_SCALE,
                      LeastPeriod(image(), output), PERIOD_MAX);
        out.pwm->requestRepaint(REPAINT_LAYOUT);
    }
}
