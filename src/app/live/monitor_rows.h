#pragma once

#include "link/monitor_view.h"

#include <span>
#include <string>
#include <variant>

// Where a control the monitor writes lives.
enum class MonitorPlace {
    Panel,    // the live panel of the main window
    TestPage, // the Test page (test values, hour meter, power-output buttons)
};

// What one control shows of a MonitorView: a label whole, a gauge, a caption
// alone, or only whether the control is shown.
using MonitorMember =
    std::variant<const MonitorLabel*, const MonitorGauge*, const std::string*, const bool*>;

struct MonitorRow {
    const char* control; // object name
    MonitorPlace place;
    MonitorMember (*member)(const MonitorView&);
};

// Every control the monitor writes, one row each.
std::span<const MonitorRow> MonitorRows();
