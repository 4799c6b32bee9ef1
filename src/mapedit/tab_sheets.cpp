/*
 * Builds the sheets of the table and switches between them. AddSheet claims the next slot and
 * fixes the largest item counts; DefineSheetAxes then fills in ranges, scale and limits, clamped
 * to those counts, so it has to come second. SelectSheet makes a sheet current and requests a new
 * layout. ApplyAxisConstraints puts the limiter and base advance lines, the break points and the
 * cell values back within their bounds; AddSheet runs it once on the new sheet.
 */
#include "common/language_text.h"
#include "mapedit/int32_conversion.h"
#include "mapedit/map_grid.h"
#include "mapedit/tab.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int TAB_TEXT_PADDING = 15;
constexpr int CELL_GRID_TABLE_FONT = -10;
constexpr int CELL_GRID_AXIS_FONT = -9;

// Brings a line into the shown range lo..hi of an axis (raw limits x scale).
void keepWithin(std::int32_t& line, const CAxe& axis)
{
    const std::int32_t lowest = TruncateToInt32(axis.RawMin * axis.Scale);
    const std::int32_t highest = TruncateToInt32(axis.RawMax * axis.Scale);
    if (line < lowest) {
        line = lowest;
    }
    if (line > highest) {
        line = highest;
    }
}

void defineBreakPointAxis(CAxe& axis, const TTab::AxisDefinition& d)
{
    axis.MinStep = d.MinStep;
    axis.ValueAxis = (d.Options & TTab::AXIS_BY_VALUE) != 0 ? 1 : 0;
    axis.FullRangeColours = (d.Options & TTab::AXIS_FULL_COLOURS) != 0 ? 1 : 0;
    // MaxItems is at least 1 from AddSheet, so MinItems ends up in 1..MaxItems and the clamp below
    // gets ordered bounds. With MaxItems 16, a definition of MinItems 0 and ItemCount 30 gives 1
    // and 16.
    axis.MinItems = std::min(d.MinItems <= 0 ? 1 : d.MinItems, axis.MaxItems);
    axis.ItemCount = std::clamp(d.ItemCount, axis.MinItems, axis.MaxItems);
    axis.CollapsePolicy = d.CollapsePolicy;
    axis.Collapsed = d.Collapsed;
    axis.Resizable = d.Resizable;
    axis.KeptItem = d.KeptItem;
}

} // namespace

int TTab::AddSheet(std::string_view name, std::string_view captionX, std::string_view captionY,
                   std::string_view captionZ, int columns, int rows, std::uint32_t flags)
{
    // A full table is reported as -1; otherwise the index returned is the one the other sheet
    // calls take.
    if (SheetCount == MAX_SHEETS) {
        return -1;
    }
    const int index = SheetCount++;
    CSheet& sheet = Sheets[index];
    sheet.Flags = flags;
    sheet.AllocArrays();
    SetSheetName(index, name);
    sheet.AxisX.SetCaption(captionX);
    sheet.AxisY.SetCaption(captionY);
    sheet.AxisZ.SetCaption(captionZ);
    sheet.AxisX.ShowUnit = 1;
    sheet.AxisY.ShowUnit = 1;
    sheet.AxisZ.ShowUnit = 0;
    // Never fewer than one item: the layout divides by the counts.
    sheet.AxisX.MaxItems = sheet.AxisX.ItemCount = std::clamp(columns, 1, GRID_COLUMNS);
    sheet.AxisY.MaxItems = sheet.AxisY.ItemCount = std::clamp(rows, 1, GRID_ROWS);
    ApplyAxisConstraints(&sheet, CHANGE_ALL);
    if ((Options & TAB_OPT_CELL_GRID) != 0) {
        sheet.TableFontSize = CELL_GRID_TABLE_FONT;
        for (CAxe* axis : {&sheet.AxisX, &sheet.AxisY, &sheet.AxisZ}) {
            axis->FontSize = CELL_GRID_AXIS_FONT;
        }
    }
    return index;
}

void TTab::SetSheetName(int index, std::string_view name)
{
    if (index < 0 || index >= SheetCount) {
        return;
    }
    CSheet& sheet = Sheets[index];
    sheet.SetName(name);
    // The tab has to fit the name in whichever language is shown, so the widest of the three texts
    // sets its width: 40, 52 and 47 pixels give 52 + 15 = 67.
    const auto measured = measure(fontOfSize(sheet.TitleFontSize));
    int widest = 0;
    for (int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
        widest = std::max(widest, measured->textWidth(SelectLanguageText(sheet.Name, language)));
    }
    sheet.TabWidth = widest + TAB_TEXT_PADDING;
}

void TTab::DefineSheetAxes(int sheetIndex, int axes, const AxisDefinition& definition)
{
    if (sheetIndex < 0 || sheetIndex >= SheetCount) {
        return;
    }
    CSheet& sheet = Sheets[sheetIndex];
    for (const auto& [bit, axis] :
         {std::pair{AXIS_X, &sheet.AxisX}, std::pair{AXIS_Y, &sheet.AxisY},
          std::pair{AXIS_Z, &sheet.AxisZ}}) {
        if ((axes & bit) == 0) {
            continue;
        }
        axis->SetKey(definition.Key);
        axis->SetUnit(definition.Unit);
        axis->RawMin = definition.RawMin;
        axis->RawMax = definition.RawMax;
        axis->SetScale(definition.Scale);
        axis->SetTickTable(definition.Ticks);
        axis->Editable = definition.Editable;
        axis->LinkGroup = definition.LinkGroup;
        axis->HeaderColour = definition.HeaderColour;
        axis->HeaderColour2 = definition.HeaderColour2;
        if (bit == AXIS_Z) {
            // The Z axis carries the cell values and takes over no item counts or collapse
            // settings; ValueAxis is 1 whatever AXIS_BY_VALUE says.
            axis->ValueAxis = 1;
            axis->FullRangeColours = (definition.Options & AXIS_FULL_COLOURS) != 0 ? 1 : 0;
        } else {
            defineBreakPointAxis(*axis, definition);
        }
    }
}

void TTab::SelectSheet(int index)
{
    if (index < 0 || index >= SheetCount) {
        return;
    }
    // Runs before the indices and CurrentSheet change, so it still sees the sheet being left.
    FocusLost();
    Graph.WheelItem = HOVER_NONE; // its points lie elsewhere now
    PreviousSheetIndex = CurrentSheetIndex;
    CurrentSheetIndex = index;
    CurrentSheet = &Sheets[index];
    BuildButtonBar();
    RepaintRequest |= REPAINT_LAYOUT;
    SetViewMode(0);
    UpdateLiveCell();
}

void TTab::ApplyAxisConstraints(CSheet* sheet, int flags)
{
    if (sheet == nullptr) {
        return;
    }
    // These lines are tied to an rpm X axis and are checked whatever flags says: base advance
    // against the value axis, both limiters against X.
    if (sheet->AxisX.IsRpmAxis()) {
        if ((sheet->Flags & SHEET_BASE_ADV) != 0) {
            keepWithin(BaseAdvance, sheet->AxisZ);
        }
        if ((sheet->Flags & SHEET_LIMITER) != 0) {
            keepWithin(LimiterRpm, sheet->AxisX);
        }
        if ((sheet->Flags & SHEET_START_LIMITER) != 0) {
            keepWithin(StartLimiterRpm, sheet->AxisX);
        }
    }
    for (const auto& [bit, axis] :
         {std::pair{CHANGE_X, &sheet->AxisX}, std::pair{CHANGE_Y, &sheet->AxisY}}) {
        if ((flags & bit) == 0) {
            continue;
        }
        // The mark is put in place before normalising, so NormalizeBreakPoints no longer sees
        // which break point was edited last.
        if ((flags & CONSTRAIN_FORGET_EDIT) != 0) {
            axis->LastEdited = CAxe::FORGET_EDIT;
        }
        axis->NormalizeBreakPoints();
    }
    if ((flags & CHANGE_VALUES) != 0) {
        sheet->AxisZ.ClampValues(sheet->AxisX.ItemCount, sheet->AxisY.ItemCount);
    }
}
