#pragma once

class QWidget;

// The kinds of control that preparing a window for paper tells apart.
constexpr int PRINT_KIND_OTHER = 0;
constexpr int PRINT_KIND_LABEL = 1;
constexpr int PRINT_KIND_UP_DOWN = 2;
constexpr int PRINT_KIND_RADIO_BUTTON = 4;
constexpr int PRINT_KIND_RADIO_GROUP = 5;
constexpr int PRINT_KIND_CHECK_BOX = 6;
constexpr int PRINT_KIND_COMBO_BOX = 7;
constexpr int PRINT_KIND_BUTTON = 8;
constexpr int PRINT_KIND_GROUP_BOX = 9;
constexpr int PRINT_KIND_MAP_EDITOR = 10;
constexpr int PRINT_KIND_PAGE_CONTROL = 15;
constexpr int PRINT_KIND_TAB_SHEET = 16;
constexpr int PRINT_KIND_GAUGE = 17;
constexpr int PRINT_KIND_EDIT = 19;
constexpr int PRINT_KIND_SPEED_BUTTON = 22;
constexpr int PRINT_KIND_STATUS_BAR = 24;
constexpr int PRINT_KIND_MEMO = 25;

// The kind of `control`: a page of a tab widget is a tab sheet; otherwise the
// nearest class in its inheritance with an entry in the kind table decides
// (a RadioGroup is a radio group, not the group box it derives from). Plain
// containers are PRINT_KIND_OTHER.
int PrintControlKind(const QWidget& control);
