/*
 * Edits a servo position map held in the parameter image and keeps the map editor, the page's
 * controls and the image in step. Load copies the image into the editor and controls. Changes come
 * back by two paths: Read takes the page's controls as the source, StoreServoMap takes the
 * editor's sheet, and both store the map mode and the cells. Which axes are collapsed in sheet 0
 * stands for the map mode, so these flags are state shared by the loading and storing code. Create
 * must add that sheet before any other method runs, since they index it directly.
 */
#include "app/pages/servo_page.h"

#include "app/pages/map_editors.h"
#include "app/pages/map_fields.h"
#include "app/pages/param_spin_box.h"
#include "app/widgets/named_child.h"
#include "mapedit/map_grid.h"
#include "mapedit/tab.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int OWNER_ID = 1;
constexpr int CONTROLS_HEIGHT = 35; // the settings row under the editor
constexpr std::uint32_t EDITOR_OPTIONS = TAB_OPT_BUTTONS | TAB_OPT_TABLE | TAB_OPT_2D | TAB_OPT_3D;
constexpr std::uint32_t SHEET_FLAGS =
    SHEET_LIVE | SHEET_CHECKBOX | SHEET_LIMITER | SHEET_START_LIMITER;
constexpr TColor VOLT_HEADER_COLOUR = 0xCEDBFF;
constexpr TColor PERCENT_HEADER_COLOUR = 0xCEF0FF;

constexpr int MODE_RPM = 0;
constexpr int MODE_LOAD = 1;
constexpr int MODE_BOTH = 2;

// A cell holds 0.02 V steps (0..250 for 0..5 V) or percent.
constexpr double VOLT_STEPS_PER_PERCENT = 2.5;

const TickRange VOLT_TICKS[] = {{2, 1, 0.2, 0.2, 1}, {5, 1, 0.5, 0.5, 1}};
const TickRange PERCENT_TICKS[] = {
    {10, 5, 1, 1, 2}, {30, 5, 5, 5, 5}, {100, 20, 10, 5, 20}, {500, 100, 50, 25, 100}};

const SpinBinding HYSTERESIS{"EditServoHyster", &field::ServoHysteresis};
const SpinBinding OFF_POSITION{"EditServoNo", &field::ServoOff};

} // namespace

ServoPage::ServoPage(const PageContext& context, QWidget* parent)
    : ParameterPage(context, "TabSheetServo", parent)
{
    auto* column = new QVBoxLayout(&content());
    column->setContentsMargins(4, 4, 4, 4);
    editor_ =
        context.editors.CreateMapEditor(OWNER_ID, width(), height() - CONTROLS_HEIGHT,
                                        EDITOR_OPTIONS, &content(), [this] { StoreServoMap(); });
    editor_->setObjectName(QStringLiteral("TabServo"));
    // The editor gives up the settings row's height: the page, row included,
    // then needs no more room than a large editor alone, and the row stays
    // whole on a small window with the player shown.
    editor_->setMinimumHeight(MAP_EDITOR_MIN_HEIGHT - CONTROLS_HEIGHT);
    column->addWidget(editor_, 1);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    enable_ = addCheckBox("CheckBoxServoEnable", &field::ServoEnable);
    row->addWidget(enable_);
    row->addSpacing(16);
    // Added without a field, unlike the enable box, so Load and Read carry its state themselves.
    // Read needs the image's old value beside the new one to notice a switch of unit.
    percent_ = addCheckBox("CheckBoxServoProcenta");
    row->addWidget(percent_);
    for (const auto& [label, binding] :
         {std::pair{"LabelServoHyster", &HYSTERESIS}, std::pair{"LabelServoNo", &OFF_POSITION}}) {
        row->addSpacing(16);
        row->addWidget(addLabel(&content(), label));
        row->addWidget(addSpinBox(*binding));
    }
    row->addStretch(1);
    column->addLayout(row);
}

// The sheet is added first because the axis definitions need its index, and Load comes last
// because it fills that sheet. The value axis starts in volts; Load then sets the form the image
// asks for.
void ServoPage::Create()
{
    ControlChanges::Updating updating(context().changes);
    editor_->MaxVisibleColumns = MAP_COLUMNS;
    editor_->setMaxVisibleRows(MAP_ROWS);
    const int sheet = editor_->AddSheet("Servo", CAxe::RPM_CAPTION, "TP", "Voltage", MAP_COLUMNS,
                                        MAP_ROWS, SHEET_FLAGS);

    editor_->DefineSheetAxes(sheet, TTab::AXIS_X,
                             MapRpmAxis(CAxe::COLLAPSE_BY_USER, 0, VOLT_HEADER_COLOUR));
    editor_->DefineSheetAxes(sheet, TTab::AXIS_Y, MapLoadAxis(0, 0, VOLT_HEADER_COLOUR));

    TTab::AxisDefinition position;
    position.Key = "U";
    position.Unit = "V";
    position.RawMin = 0;
    position.RawMax = 250;
    position.Scale = 0.02;
    position.Ticks = VOLT_TICKS;
    position.Options = TTab::AXIS_FULL_COLOURS;
    position.HeaderColour = VOLT_HEADER_COLOUR;
    editor_->DefineSheetAxes(sheet, TTab::AXIS_Z, position);

    editor_->ApplyAxisConstraints(&editor_->Sheets[sheet], CHANGE_ALL | CONSTRAIN_FORGET_EDIT);
    editor_->SelectSheet(0);
    Load();
}

// The load axis opens if the mode uses it and a sensor is present; without a sensor the sheet
// falls back to rpm alone, whatever the mode. With a sensor, mode 1 collapses rpm and mode 2
// leaves both axes open.
void ServoPage::SetServoLoadAxis(int sensor, int mode)
{
    CSheet& sheet = editor_->Sheets[0];
    ShowLoadSensor(sheet.AxisY, sensor, image(), field::ServoLoadAxis.address);
    if (mode != MODE_RPM && sensor != LOAD_SENSOR_NONE) {
        sheet.AxisY.Collapsed = 0;
        sheet.AxisX.Collapsed = mode == MODE_LOAD ? 1 : 0;
    } else {
        sheet.AxisY.Collapsed = 1;
        sheet.AxisX.Collapsed = 0;
    }
    editor_->BuildButtonBar();
    editor_->requestRepaint(REPAINT_LAYOUT);
    editor_->SetViewMode(0);
}

// Changes how the axis reads, not the cells: a caller that switches the unit must convert the raw
// values itself, as Read does. Raw 250 at scale 0.02 reads 5 V, raw 100 at scale 1.0 reads 100 %.
void ServoPage::showValueForm(bool percent)
{
    CAxe& position = editor_->Sheets[0].AxisZ;
    position.SetCaption(percent ? "Percentage" : "Voltage");
    position.SetKey(percent ? "[%]" : "U");
    position.SetUnit(percent ? "%" : "V");
    position.RawMax = percent ? 100 : 250;
    position.SetScale(percent ? 1.0 : 0.02);
    if (percent) {
        position.SetTickTable(PERCENT_TICKS);
    } else {
        position.SetTickTable(VOLT_TICKS);
    }
    editor_->requestRepaint(REPAINT_LAYOUT);
}

void ServoPage::Load()
{
    ControlChanges::Updating updating(context().changes);
    const ParamImage& params = image();
    loadBoundControls();
    ByteParamToCheckBox(*percent_, params, field::ServoPercent.address);
    CSheet& sheet = editor_->Sheets[0];
    sheet.Enabled = params.Adrb(field::ServoEnable.address) != 0 ? 1 : 0;
    LoadMapCells(sheet, params, field::ServoRpmAxis.address, field::ServoCells.address, 0);
    showValueForm(params.Adrb(field::ServoPercent.address) != 0);
    // The column count is the one storeCells saved from the result of StoreMapCells.
    sheet.AxisX.ItemCount = params.Adrb(field::ServoColumns.address);
    SetServoLoadAxis(params.Adrb(field::LoadSensor.address),
                     params.Adrb(field::ServoMapLoad.address));
    editor_->BuildButtonBar();
    UpdateVisibility();
}

// Works the mode out from the collapsed flags, the reverse of SetServoLoadAxis. It must run before
// anything reloads the sheet, or a change the user made to the axes would be lost.
void ServoPage::storeMapMode()
{
    ParamImage& params = image();
    const CSheet& sheet = editor_->Sheets[0];
    const int sensor = params.Adrb(field::LoadSensor.address);
    std::uint8_t& mode = params.Adrb(field::ServoMapLoad.address);
    // The mode is a reference into the image and is updated further down, so this test still sees
    // the mode from before the call.
    if (mode != MODE_RPM && sensor == LOAD_SENSOR_IAP) {
        for (int row = 0; row < MAP_ROWS; ++row) {
            params.setAdrw(field::ServoLoadAxis.address + row,
                           static_cast<std::uint16_t>(sheet.AxisY.Values[row]));
        }
    }
    const bool rpmShown = sheet.AxisX.Collapsed == 0;
    const bool loadShown = sheet.AxisY.Collapsed == 0;
    if (sensor == LOAD_SENSOR_NONE) {
        mode = MODE_RPM;
    } else if (rpmShown || loadShown) {
        // With both axes collapsed the flags name no mode, and the stored one is kept.
        mode = rpmShown && loadShown ? MODE_BOTH : (loadShown ? MODE_LOAD : MODE_RPM);
    }
}

void ServoPage::storeCells()
{
    ParamImage& params = image();
    CSheet& sheet = editor_->Sheets[0];
    params.Adrb(field::ServoColumns.address) = static_cast<std::uint8_t>(
        StoreMapCells(sheet, params, field::ServoRpmAxis.address, field::ServoCells.address, 0));
}

// Both percent states are taken before the box is written to the image, since their difference
// tells whether the cells need converting. The conversion comes before storeCells, so that the
// image gets the flag and the cells in the same unit.
void ServoPage::Read()
{
    ParamImage& params = image();
    const bool percent = percent_->isChecked();
    const bool wasPercent = params.Adrb(field::ServoPercent.address) != 0;
    storeMapMode();
    readBoundControls();
    CheckBoxToByteParam(*percent_, params, field::ServoPercent.address);
    CSheet& sheet = editor_->Sheets[0];
    if (percent != wasPercent) {
        // The map follows its new unit and is stored in this same pass.
        const double factor = percent ? 1.0 / VOLT_STEPS_PER_PERCENT : VOLT_STEPS_PER_PERCENT;
        // Rounds to the nearest whole number, halves upwards. Raw 125 (2.5 V) becomes 50 % and
        // returns as 125, but 124 gives 49.6, is rounded to 50 and also returns as 125, so
        // switching there and back can shift a cell.
        for (std::int32_t& value : sheet.AxisZ.Values) {
            value = static_cast<std::int32_t>(std::floor(value * factor + 0.5));
        }
        showValueForm(percent);
        editor_->setFocus();
    }
    storeCells();
    sheet.Enabled = params.Adrb(field::ServoEnable.address);
    editor_->requestRepaint(REPAINT_LAYOUT);
}

// Here the sheet's check box decides the enable state, whereas in Read the page's box does. The
// mode and cells go into the image before Load, which refills the sheet from it and would
// otherwise discard the edit.
void ServoPage::StoreServoMap()
{
    ParamImage& params = image();
    params.Adrb(field::ServoEnable.address) = editor_->Sheets[0].Enabled != 0 ? 1 : 0;
    // The page's box must follow the sheet's, or the next Read would put its outdated state back
    // into the image.
    ByteParamToCheckBox(*enable_, params, field::ServoEnable.address);
    storeMapMode();
    storeCells();
    Load();
}

// The enable and percent boxes stay visible while the servo is off, so it can be switched on again
// here. The header colour shows the unit on all three axes.
void ServoPage::UpdateVisibility()
{
    const bool enabled = image().Adrb(field::ServoEnable.address) != 0;
    for (const char* name : {"LabelServoHyster", "LabelServoNo"}) {
        NamedChild<QLabel>(content(), name).setVisible(enabled);
    }
    spinBox(HYSTERESIS.name).setVisible(enabled);
    spinBox(OFF_POSITION.name).setVisible(enabled);
    const TColor header =
        image().Adrb(field::ServoPercent.address) != 0 ? PERCENT_HEADER_COLOUR : VOLT_HEADER_COLOUR;
    CSheet& sheet = editor_->Sheets[0];
    for (CAxe* axis : {&sheet.AxisX, &sheet.AxisY, &sheet.AxisZ}) {
        axis->HeaderColour = header;
    }
    editor_->requestRepaint(REPAINT_REDRAW);
}
