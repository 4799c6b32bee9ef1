/*
 * Finds the cell of the current sheet that matches the live engine readings and keeps it in the
 * sheet with a state. UpdateLiveCell turns each axis reading into an index through
 * LiveIndexOnAxis, fills in collapsed axes, and then judges whether this map is the one in use.
 * Comparing the outcome with the previous one decides whether to scroll and how much to repaint.
 */
#include "mapedit/tab.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view KEY_RPM = "RPM";
constexpr std::string_view KEY_TP = "TP";
constexpr std::string_view KEY_IAP = "IAP";
constexpr std::string_view KEY_AFR = "AFR";
constexpr std::string_view KEY_ADVANCE = "ADV";

// LiveSensorBits
constexpr std::uint32_t SENSOR_MAP_IN_USE = 0x01;    // 0 the first advance map, 1 the second
constexpr std::uint32_t SENSOR_FIRST_BY_IAP = 0x10;  // the first map takes its load from IAP
constexpr std::uint32_t SENSOR_SECOND_BY_IAP = 0x20; // the same for the second map

// LiveState
constexpr int LIVE_OFF = 0;
constexpr int LIVE_IN_USE = 1;
constexpr int LIVE_NOT_IN_USE = 2;
constexpr int LIVE_OTHER_SENSOR = -1;

} // namespace

// Picks the reading by the axis key and scales it to the units of the axis values, AFR excepted.
// The search expects ascending values: with points 1000, 2000 and 3000, a reading of 1499 gives
// index 0 and 1500 gives 1. Readings beyond the last point stay on it.
int TTab::LiveIndexOnAxis(CAxe& axis)
{
    double live = 0;
    if (axis.Key == KEY_RPM) {
        live = LiveRpm / axis.Scale;
    } else if (axis.Key == KEY_TP) {
        live = LiveTp / axis.Scale;
    } else if (axis.Key == KEY_IAP) {
        live = LiveIap / axis.Scale;
    } else if (axis.Key == KEY_AFR) {
        live = LiveAfr;
    } else {
        return LIVE_NONE;
    }
    // The speed can change without reaching another index, so a graph with RPM along its
    // horizontal axis asks for its repaint here. PreviousLiveRpm must still hold the last reading,
    // which is why UpdateLiveCell renews it only after both axes are done.
    if (axis.Key == KEY_RPM && (View & (TAB_VIEW_2D | TAB_VIEW_GRID)) != 0 &&
        &axis == Graph.HorizontalAxis && LiveRpm != PreviousLiveRpm) {
        RepaintRequest |= REPAINT_LIVE;
    }
    // The smaller of the two counts keeps the search inside Values.
    const int count = std::min<int>(axis.ItemCount, static_cast<int>(axis.Values.size()));
    if (count <= 0) {
        return LIVE_NONE;
    }
    if (live < axis.Values[0]) {
        const bool belowBaseAdvance = CurrentSheet != nullptr &&
                                      (CurrentSheet->Flags & SHEET_BASE_ADV) != 0 &&
                                      axis.Key == KEY_RPM;
        return belowBaseAdvance ? LIVE_BELOW_FIRST : 0;
    }
    // Half-way between two points belongs to the upper one.
    for (int i = 0; i + 1 < count; ++i) {
        if ((static_cast<double>(axis.Values[i]) + axis.Values[i + 1]) / 2 > live) {
            return i;
        }
    }
    return count - 1;
}

void TTab::UpdateLiveCell()
{
    if (CurrentSheet == nullptr) {
        return;
    }
    CSheet& sheet = *CurrentSheet;
    const int oldState = sheet.LiveState;
    const int oldColumn = sheet.LiveColumn;
    const int oldRow = sheet.LiveRow;
    sheet.LiveState = LIVE_OFF;
    sheet.LiveColumn = LIVE_NONE;
    sheet.LiveRow = LIVE_NONE;
    const auto dropLivePoint = [&] {
        sheet.LiveState = LIVE_OFF;
        sheet.LiveColumn = LIVE_NONE;
        sheet.LiveRow = LIVE_NONE;
        // A sheet that showed no live point before has nothing to erase, so it causes no repaint.
        if (oldState != LIVE_OFF) {
            RepaintRequest |= REPAINT_REDRAW;
        }
    };
    if ((sheet.Flags & SHEET_LIVE) == 0) {
        dropLivePoint();
        return;
    }
    sheet.LiveColumn = LiveIndexOnAxis(sheet.AxisX);
    sheet.LiveRow = LiveIndexOnAxis(sheet.AxisY);
    PreviousLiveRpm = LiveRpm;
    sheet.LiveState = LIVE_IN_USE;
    // A missing index is accepted on a collapsed axis only, where KeptIndex replaces it below.
    if ((sheet.LiveColumn == LIVE_NONE && sheet.AxisX.Collapsed == 0) ||
        (sheet.LiveRow == LIVE_NONE && sheet.AxisY.Collapsed == 0)) {
        dropLivePoint();
        return;
    }
    if (sheet.AxisX.Collapsed != 0) {
        sheet.LiveColumn = sheet.AxisX.KeptIndex;
    }
    if (sheet.AxisY.Collapsed != 0) {
        sheet.LiveRow = sheet.AxisY.KeptIndex;
    }
    // Sheets 0 and 1 stand for the two advance maps. With bits 0x11 the second map is in use and
    // the first loads from IAP: sheet 0 starts as LIVE_NOT_IN_USE, and if its Y axis is TP it ends
    // as LIVE_OTHER_SENSOR, which overrides.
    if (sheet.AxisZ.Key == KEY_ADVANCE) {
        const int mapInUse = (LiveSensorBits & SENSOR_MAP_IN_USE) != 0 ? 1 : 0;
        sheet.LiveState = mapInUse == CurrentSheetIndex ? LIVE_IN_USE : LIVE_NOT_IN_USE;
        const bool byIap =
            (CurrentSheetIndex == 0 && (LiveSensorBits & SENSOR_FIRST_BY_IAP) != 0) ||
            (CurrentSheetIndex == 1 && (LiveSensorBits & SENSOR_SECOND_BY_IAP) != 0);
        const bool byTp = (CurrentSheetIndex == 0 && (LiveSensorBits & SENSOR_FIRST_BY_IAP) == 0) ||
                          (CurrentSheetIndex == 1 && (LiveSensorBits & SENSOR_SECOND_BY_IAP) == 0);
        if ((sheet.AxisY.Key == KEY_TP && byIap) || (sheet.AxisY.Key == KEY_IAP && byTp)) {
            sheet.LiveState = LIVE_OTHER_SENSOR;
        }
    }
    if (sheet.AxisX.Key == KEY_RPM && LiveRpm == 0) {
        sheet.LiveState = LIVE_OFF; // the engine stands
    }
    if (sheet.LiveState != oldState || sheet.LiveColumn != oldColumn || sheet.LiveRow != oldRow) {
        // Scrolling would commit a value still being typed: not while the editor is open.
        if (AutoscrollSetting != nullptr && *AutoscrollSetting != 0 && EditorOpen == 0) {
            EnsureCellVisible(sheet.LiveColumn, sheet.LiveRow);
        }
        // The +/- buttons and their ring follow the state: the whole control then.
        RepaintRequest |= sheet.LiveState != oldState ? REPAINT_REDRAW : REPAINT_LIVE;
    }
}
