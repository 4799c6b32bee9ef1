/*
 * Shows two maps as the sheets of one editor and moves their axes, cells and load-axis choice
 * between the parameter image and those sheets. The constructor builds the widgets, and Create has
 * to run before a load or store, because it adds the two sheets that the other methods index. An
 * edit in the editor calls StoreAdvanceMaps, which writes the current sheet to the image and then
 * reloads both, so that each sheet's comparison copy of the other one follows. Read takes back
 * just the load-axis flags and the bound controls.
 */
#include "app/pages/advance_page.h"

#include "app/languages/message_table.h"
#include "app/pages/advance_texts.h"
#include "app/pages/map_editors.h"
#include "app/pages/map_fields.h"
#include "app/pages/param_spin_box.h"
#include "app/widgets/palette_colour.h"
#include "common/qt_colour.h"
#include "mapedit/map_grid.h"
#include "mapedit/tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int OWNER_ID = 0;
constexpr int CONTROLS_HEIGHT = 40; // the base advance and correction row under the editor
constexpr std::uint32_t EDITOR_OPTIONS = TAB_OPT_BUTTONS | TAB_OPT_TABLE | TAB_OPT_2D | TAB_OPT_3D;
constexpr std::uint32_t SHEET_FLAGS =
    SHEET_LIVE | SHEET_BASE_ADV | SHEET_LIMITER | SHEET_START_LIMITER;
constexpr int CONSTRAIN_SHEET = CHANGE_ALL | CONSTRAIN_FORGET_EDIT;
constexpr TColor AXIS_HEADER_COLOUR = 0xFCE2F4;
constexpr int LINK_ALL = 256;
constexpr int RAW_ZERO_DEGREES = 100; // cells and corrections store degrees + 100

constexpr std::array<const char*, 2> SHEET_NAMES = {"###Advance 1##Vorzündung 1##Předstih 1",
                                                    "###Advance 2##Vorzündung 2##Předstih 2"};
constexpr const char* VALUE_CAPTION = "###Advance##Vorzündung##Předstih";

struct SheetColours {
    TColor curve;
    TColor companion;
    TColor selection;
};
// The companion colour is a pale tint of the other sheet's curve colour: sheet 0 has 0xFFC0C0 for
// the 0xFF0000 of sheet 1. A new curve colour on one sheet therefore calls for a new companion on
// the other.
constexpr std::array<SheetColours, 2> SHEET_COLOURS = {SheetColours{0x0000FF, 0xFFC0C0, 0xFF00C0},
                                                       SheetColours{0xFF0000, 0xA0C0FF, 0xC000FF}};

// Where each map lives in the image.
struct MapFields {
    const ParamField& rpm;
    const ParamField& load;
    const ParamField& cells;
    const ParamField& columns;
    const ParamField& loadInUse;
};
// Indexed by sheet number, so MAPS[1 - index] is the map shown for comparison. The entries hold
// references and no copies; addresses are looked up at the time of use.
const std::array<MapFields, 2> MAPS = {
    MapFields{field::AdvRpmAxis, field::AdvLoadAxis, field::AdvCells, field::AdvColumns,
              field::AdvMapLoad},
    MapFields{field::Adv2RpmAxis, field::Adv2LoadAxis, field::Adv2Cells, field::Adv2Columns,
              field::Adv2MapLoad}};

const SpinBinding BASE_ADVANCE{"EditBaseAdv", &field::BaseAdvance};
// The four boxes share one field and differ in the last number, the element from 0 to 3.
const std::array<SpinBinding, 4> CORRECTIONS = {{{"EditKorAdv1", &field::CylinderAdvance, 0},
                                                 {"EditKorAdv2", &field::CylinderAdvance, 1},
                                                 {"EditKorAdv3", &field::CylinderAdvance, 2},
                                                 {"EditKorAdv4", &field::CylinderAdvance, 3}}};

constexpr int IGNITION_CHANNELS_BYTE = 156;

} // namespace

AdvancePage::AdvancePage(const PageContext& context, QWidget* parent)
    : ParameterPage(context, "TabSheetAdvance", parent)
{
    auto* column = new QVBoxLayout(&content());
    column->setContentsMargins(4, 4, 4, 4);
    // The callback keeps a bare pointer to the page, so the editor must not outlive it.
    // CONTROLS_HEIGHT is taken off the initial height to leave room for the row below.
    editor_ =
        context.editors.CreateMapEditor(OWNER_ID, width(), height() - CONTROLS_HEIGHT,
                                        EDITOR_OPTIONS, &content(), [this] { StoreAdvanceMaps(); });
    editor_->setObjectName(QStringLiteral("TabAdvance"));
    editor_->setMinimumHeight(MAP_EDITOR_MIN_HEIGHT);
    // Stretch 1 gives the editor the spare height; the row added below has none and keeps its own
    // height.
    column->addWidget(editor_, 1);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    baseAdvanceLabel_ = addLabel(&content(), "LabelBaseAdv");
    // Without this the label would not paint its own background, and the colour set by
    // UpdateBaseAdvanceLabelColor would not show.
    baseAdvanceLabel_->setAutoFillBackground(true);
    baseAdvanceLabel_->setMargin(2);
    row->addWidget(baseAdvanceLabel_);
    row->addWidget(addSpinBox(BASE_ADVANCE));
    row->addSpacing(24);
    correctionsLabel_ = addLabel(&content(), "LabelCorections");
    row->addWidget(correctionsLabel_);
    // One index picks both the label's name and the box, so CORRECTIONS and AdvanceFixedTexts need
    // the same length and order.
    for (std::size_t index = 0; index < CORRECTIONS.size(); ++index) {
        correctionLabels_[index] = addLabel(&content(), AdvanceFixedTexts()[index].controls);
        row->addSpacing(8);
        row->addWidget(correctionLabels_[index]);
        row->addWidget(addSpinBox(CORRECTIONS[index]));
    }
    row->addStretch(1);
    column->addLayout(row);
    // Comes after the labels are built, because it gets nothing but the page and the table of
    // names.
    ApplyFixedTexts(*this, AdvanceFixedTexts());
}

void AdvancePage::Create()
{
    editor_->MaxVisibleColumns = MAP_COLUMNS;
    editor_->setMaxVisibleRows(MAP_ROWS);
    editor_->graph().CompanionX.assign(GRID_CELLS, 0);
    editor_->graph().CompanionY.assign(GRID_CELLS, 0);
    // The sheets have to be added in the order of MAPS, since the map number serves as the index
    // into editor_->Sheets.
    for (int sheet = 0; sheet < 2; ++sheet) {
        defineSheet(sheet);
    }
    editor_->SelectSheet(0);
    editor_->ApplyAxisConstraints(&editor_->Sheets[1], CONSTRAIN_SHEET);
    // Selected again so that the page opens on sheet 0 whichever sheet the constraint pass left
    // current.
    editor_->SelectSheet(0);
    Load();
}

void AdvancePage::defineSheet(int index)
{
    const int sheet = editor_->AddSheet(SHEET_NAMES[index], CAxe::RPM_CAPTION, "TP", VALUE_CAPTION,
                                        MAP_COLUMNS, MAP_ROWS, SHEET_FLAGS);
    editor_->DefineSheetAxes(sheet, TTab::AXIS_X,
                             MapRpmAxis(CAxe::COLLAPSE_NEVER, LINK_ALL, AXIS_HEADER_COLOUR));
    editor_->DefineSheetAxes(sheet, TTab::AXIS_Y,
                             MapLoadAxis(TTab::AXIS_BY_VALUE, LINK_ALL, AXIS_HEADER_COLOUR));

    TTab::AxisDefinition advance;
    advance.Key = "ADV";
    advance.Unit = "°";
    // The limits are degrees with the stored offset already taken off: -30 to 60 stands for the
    // bytes 70 to 160.
    advance.RawMin = -30;
    advance.RawMax = 60;
    advance.Ticks = ADVANCE_TICKS;
    advance.Options = TTab::AXIS_FULL_COLOURS;
    advance.LinkGroup = LINK_ALL;
    advance.HeaderColour = AXIS_HEADER_COLOUR;
    editor_->DefineSheetAxes(sheet, TTab::AXIS_Z, advance);

    CSheet& defined = editor_->Sheets[sheet];
    editor_->ApplyAxisConstraints(&defined, CONSTRAIN_SHEET);
    // loadSheet writes into both arrays by subscript and never resizes them, so they need their
    // full size here.
    defined.AxisX.CompanionValues.assign(GRID_STRIDE, 0);
    defined.AxisZ.CompanionValues.assign(GRID_CELLS, 0);
    defined.CurveColour = SHEET_COLOURS[index].curve;
    defined.CompanionColour = SHEET_COLOURS[index].companion;
    defined.SelectionColour = SHEET_COLOURS[index].selection;
}

void AdvancePage::SetAdvanceLoadAxis(int sensor, int use1, int use2)
{
    const std::array<int, 2> use = {use1, use2};
    for (int index = 0; index < 2; ++index) {
        CAxe& load = editor_->Sheets[index].AxisY;
        ShowLoadSensor(load, sensor, image(), MAPS[index].load.address);
        // The axis is open when the map uses it and a sensor exists. With sensor 2, use1 = 1 and
        // use2 = 0, sheet 0 gets 0 and sheet 1 gets 1; with no sensor both get 1 whatever the
        // flags say.
        load.Collapsed = use[index] != 0 && sensor != LOAD_SENSOR_NONE ? 0 : 1;
    }
    editor_->BuildButtonBar();
    editor_->requestRepaint(REPAINT_LAYOUT);
    editor_->SetViewMode(0);
}

void AdvancePage::loadSheet(int index)
{
    const ParamImage& params = image();
    const MapFields& own = MAPS[index];
    const MapFields& other = MAPS[1 - index];
    CSheet& sheet = editor_->Sheets[index];
    // Both counts cover the whole grid while it is filled; the stored column count replaces the
    // first one at the end, so cells beyond the columns in use are loaded too.
    sheet.AxisX.ItemCount = MAP_COLUMNS;
    sheet.AxisY.ItemCount = MAP_ROWS;
    sheet.AxisX.Collapsed = 0;
    LoadMapCells(sheet, params, own.rpm.address, own.cells.address, -RAW_ZERO_DEGREES);
    for (int column = 0; column < MAP_COLUMNS; ++column) {
        sheet.AxisX.CompanionValues[column] = params.Adrb(other.rpm.address + column);
    }
    for (int row = 0; row < MAP_ROWS; ++row) {
        for (int column = 0; column < MAP_COLUMNS; ++column) {
            // The image packs rows of MAP_COLUMNS bytes, while the sheet has its own layout behind
            // GridIndex. Row 2, column 3 is read at offset 2 * MAP_COLUMNS + 3, and a stored 115
            // becomes 15 degrees.
            sheet.AxisZ.CompanionValues[GridIndex(column, row)] =
                params.Adrb(other.cells.address + row * MAP_COLUMNS + column) - RAW_ZERO_DEGREES;
        }
    }
    sheet.AxisX.ItemCount = params.Adrb(own.columns.address);
    // The other map may use a different number of columns, so its count is kept apart from
    // ItemCount.
    sheet.AxisX.CompanionCount = params.Adrb(other.columns.address);
}

void AdvancePage::Load()
{
    // Held to the end of the method, so that values set here do not count as edits by the user.
    ControlChanges::Updating updating(context().changes);
    const ParamImage& params = image();
    SetAdvanceLoadAxis(params.Adrb(field::LoadSensor.address),
                       params.Adrb(field::AdvMapLoad.address),
                       params.Adrb(field::Adv2MapLoad.address));
    loadBoundControls();
    loadSheet(0);
    loadSheet(1);
    UpdateVisibility();
    editor_->BuildButtonBar();
    editor_->requestRepaint(REPAINT_LAYOUT);
}

// Leaves axis points and cells alone, as StoreAdvanceMaps has written them at each edit. A
// collapsed load axis is stored as 0, which covers both maps when there is no sensor.
void AdvancePage::Read()
{
    ParamImage& params = image();
    for (int index = 0; index < 2; ++index) {
        params.Adrb(MAPS[index].loadInUse.address) =
            editor_->Sheets[index].AxisY.Collapsed == 0 ? 1 : 0;
    }
    readBoundControls();
}

void AdvancePage::StoreAdvanceMaps()
{
    ParamImage& params = image();
    const int index = editor_->CurrentSheetIndex;
    if (index == 0 || index == 1) {
        const MapFields& own = MAPS[index];
        const CSheet& sheet = editor_->Sheets[index];
        // Only pressure points are the map's own: the throttle points are
        // fixed and must not replace the pressure points kept for an IAP.
        if (params.Adrb(own.loadInUse.address) == 1 &&
            params.Adrb(field::LoadSensor.address) == LOAD_SENSOR_IAP) {
            for (int row = 0; row < MAP_ROWS; ++row) {
                params.setAdrw(own.load.address + row,
                               static_cast<std::uint16_t>(sheet.AxisY.Values[row]));
            }
        }
        // Must follow the test above, which needs the old flag: when the user has just opened the
        // axis the flag is still 0, so the points on the sheet do not replace the stored pressure
        // points.
        params.Adrb(own.loadInUse.address) = sheet.AxisY.Collapsed == 0 ? 1 : 0;
        const int columns =
            StoreMapCells(sheet, params, own.rpm.address, own.cells.address, -RAW_ZERO_DEGREES);
        params.Adrb(own.columns.address) = static_cast<std::uint8_t>(columns);
    }
    // Runs even when no sheet was stored, and brings the edited cells into the other sheet's
    // comparison values.
    Load();
}

void AdvancePage::UpdateVisibility()
{
    const int channels = image().Adrb(IGNITION_CHANNELS_BYTE);
    // Starts at 1 because the first correction stays visible. With 2 channels, index 1 passes (2 >
    // 1) and indexes 2 and 3 are hidden.
    for (int cylinder = 1; cylinder < 4; ++cylinder) {
        const bool shown = channels > cylinder;
        correctionLabels_[cylinder]->setVisible(shown);
        spinBox(CORRECTIONS[cylinder].name).setVisible(shown);
    }
    correctionsLabel_->setText(
        QString::fromStdString(programMessages().Message(MSG_CYLINDER_CORRECTION)));
}

void AdvancePage::UpdateBaseAdvanceLabelColor()
{
    const CSheet* sheet = editor_->currentSheet();
    if (sheet == nullptr) {
        return;
    }
    // The axis holds raw values: 10 with a scale of 100 gives 1000 rpm. The cast drops a fraction
    // of the scale before multiplying.
    const int firstRpm = sheet->AxisX.Values[0] * static_cast<int>(sheet->AxisX.Scale);
    // Without a unit or a recording there is no engine to be below the map.
    const PageHost& host = context().host;
    // The live values are read only when the monitor is live. The comparison is strict: with a
    // first point of 1000, 999 rpm turns the label lime and 1000 does not.
    const bool below = host.monitorLive() && host.liveValues().rpm < firstRpm;
    SetPaletteColour(*baseAdvanceLabel_, QPalette::Window, QtColour(below ? clLime : clBtnFace));
}
