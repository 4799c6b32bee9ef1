#include "mapedit/tab_popup_menu.h"

#include "common/language_text.h"
#include "mapedit/popup_menu_adapter.h"
#include "mapedit/tab.h"
#include "mapedit/whole_lines.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <array>
#include <cstdio>

namespace {

constexpr const char* ENABLE = "###Enable ##Aktivieren ##Povolit ";
constexpr const char* DISABLE = "###Disable ##Deaktivieren ##Zakázat ";
constexpr const char* COPY = "###Copy##Kopieren##Kopírovat";
constexpr const char* COPY_TABLE =
    "###Copy the entire table##Tabelle kopieren##Kopírovat celou tabulku";
constexpr const char* COPY_GRAPH = "###Copy graph##Chart kopieren##Kopírovat graf";
constexpr const char* PASTE_TABLE = "###Paste table##Tabelle einfügen##Vložit tabulku";
constexpr const char* PASTE = "###Paste##Einfügen##Vložit";
constexpr const char* INTERPOLATE = "###Interpolate##Interpolieren##Interpolovat";
constexpr const char* INSERT_ROW = "###Insert row here##Einfügen einer Zeile##Vložit řádek (zde)";
constexpr const char* INSERT_COLUMN =
    "###Insert column here##Einfügen hier Spalte##Vložit sloupec (zde)";
constexpr const char* DELETE_ROW = "###Delete row##Klare Zeile##Vymazat řádek";
constexpr const char* DELETE_ROWS = "###Delete rows##Klare Linien##Vymazat řádky";
constexpr const char* DELETE_COLUMN = "###Delete column##Spalte löschen##Vymazat sloupec";
constexpr const char* DELETE_COLUMNS = "###Delete columns##Löschen von Spalten##Vymazat sloupce";
constexpr const char* AUTOSCROLL_ON = "###Autoscroll actual position##Autoscroll aktuelle "
                                      "Position##Automaticky posunovat na aktuální polohu";
constexpr const char* AUTOSCROLL_OFF =
    "###Disable autoscroll##Deaktivieren Autoscroll##Zakázat automatické posunování";
constexpr std::array<const char*, 3> VIEW_PRESETS{"###Top view##Aufsicht##Pohled seshora",
                                                  "###ISO1 view##ISO1 Ansicht##Pohled ISO1",
                                                  "###ISO2 view##ISO2 Ansicht##Pohled ISO2"};
constexpr auto QUALITIES = std::to_array<const char*>(
    {"###Wire model##Draht-Modell##Drátěný model",
     "###One color graph##Ein Farb-Kurve##Jednobarevný graf",
     "###Height colors (grain 0)##Höhe Farben (Korn 0)##Výškové barvy (zrno 0)",
     "###Height colors (grain 1)##Höhe Farben (Korn 1)##Výškové barvy (zrno 1)",
     "###Height colors (grain 2)##Höhe Farben (Korn 2)##Výškové barvy (zrno 2)",
     "###Height colors (grain 3)##Höhe Farben (Korn 3)##Výškové barvy (zrno 3)"});
static_assert(QUALITIES.size() == QUALITY_MAX + 1);
constexpr auto VALUE_LABELS = std::to_array<const char*>(
    {"###No values##Keinen Wert##Žádné hodnoty",
     "###Only active value##Nur aktiven Wert##Jen aktivní honota",
     "###Only interresting values##Nur interresanten Werte##Jen zajímavé honoty",
     "###All values##Alle Werte##Všechny honoty"});
static_assert(VALUE_LABELS.size() == VALUE_LABELS_MAX + 1);
constexpr const char* VIEW_TABLE = "###View as table##Als Tabelle anzeigen##Zbrazit jako tabulku";
constexpr const char* VIEW_2D = "###View as graph 2D##Als 2D-Graph anzeigen##Zobrazit jako 2D graf";
constexpr const char* VIEW_3D = "###View as graph 3D##Als 3D-Graph anzeigen##Zobrazit jako 3D graf";
constexpr const char* USE_ONLY = "###Use only##Nur##Použij jen";
constexpr const char* USE = "###Use##Verwenden##Použij";
constexpr const char* AND = "###and##und##a";

// A caption in the current language; a wording's trailing blank would
// double the blank that joins it to the next word.
std::string text(const char* multiLanguage)
{
    std::string caption = SelectLanguageText(multiLanguage);
    while (caption.ends_with(' ')) {
        caption.pop_back();
    }
    return caption;
}

std::string counted(const char* one, const char* several, int count)
{
    return count > 1 ? text(several) + " (" + std::to_string(count) + ")" : text(one);
}

bool hasEditableAxis(const CSheet& sheet)
{
    return sheet.AxisX.Editable != 0 || sheet.AxisY.Editable != 0 || sheet.AxisZ.Editable != 0;
}

} // namespace

std::vector<PopupMenuItem> TTab::BuildPopupMenu()
{
    std::vector<PopupMenuItem> items;
    if (CurrentSheet == nullptr) {
        return items;
    }
    const CSheet& sheet = *CurrentSheet;
    const CAxe& x = sheet.AxisX;
    const CAxe& y = sheet.AxisY;
    const TSel& selection = sheet.Selection;
    PopupX = MouseX;
    PopupY = MouseY;

    int n = 0, e = 0;
    GetSelectionInfo(n, e);
    const bool editorTextSelected =
        EditorSelAnchor >= 0 && EditorSelEnd >= 0 && EditorSelAnchor != EditorSelEnd;
    int copy = (EditorOpen == 0 && n != 0) || (EditorOpen != 0 && editorTextSelected) ? 1 : 0;
    int paste = QueryClipboardFormats();
    if ((paste == CLIPBOARD_TEXT && e == 0) ||
        ((paste & CLIPBOARD_SHEET) != 0 && !hasEditableAxis(sheet))) {
        paste = 0;
    }
    bool interpolate = e != 0 && selection.IsRectangle != 0;
    const int hit = VisibleAreas.HitTestAll(PopupX, PopupY);
    const int hitColumn = VisibleAreas.HitColumn;
    const int hitRow = VisibleAreas.HitRow;
    const bool inTable = (View & TAB_VIEW_TABLE) != 0 && TableLeft < PopupX &&
                         PopupX < CellLeft + VisibleColumns * CellWidth + 16 && TableTop < PopupY &&
                         PopupY < CellTop + VisibleRows * CellHeight + 16;

    bool insertColumn = false, insertRow = false;
    int deleteColumns = 0, deleteRows = 0;
    if (hit != 0 && (RequestedView & TAB_VIEW_TABLE) != 0) {
        insertColumn =
            (hit == SEL_CELLS && x.Collapsed == 0 && LineWhollySelected(sheet, false, hitColumn)) ||
            hit == SEL_COLUMN_STRIP || selection.Mode == SEL_COLUMNS;
        insertRow =
            (hit == SEL_CELLS && y.Collapsed == 0 && LineWhollySelected(sheet, true, hitRow)) ||
            hit == SEL_ROW_STRIP || selection.Mode == SEL_ROWS;
        if (selection.Mode == SEL_CELLS) {
            deleteColumns = x.Collapsed == 0 ? WhollySelectedLines(sheet, false) : 0;
            deleteRows = y.Collapsed == 0 ? WhollySelectedLines(sheet, true) : 0;
        } else if (selection.Mode == SEL_COLUMNS) {
            deleteColumns = selection.Count;
        } else if (selection.Mode == SEL_ROWS) {
            deleteRows = selection.Count;
        }
        deleteColumns = hit == SEL_ROW_STRIP || deleteColumns == x.ItemCount ? 0 : deleteColumns;
        deleteRows = hit == SEL_COLUMN_STRIP || deleteRows == y.ItemCount ? 0 : deleteRows;
    }
    if (x.Resizable == 0) {
        insertColumn = false;
        deleteColumns = 0;
    }
    if (y.Resizable == 0) {
        insertRow = false;
        deleteRows = 0;
    }
    PopupSheetTab = HotSheetTab;
    if (HotSheetTab != 0) {
        copy = 2;
        const CSheet& tabSheet = Sheets[static_cast<std::size_t>(HotSheetTab - 1)];
        paste = (paste & CLIPBOARD_SHEET) != 0 && hasEditableAxis(tabSheet) ? paste : 0;
        interpolate = insertColumn = insertRow = false;
        deleteColumns = deleteRows = 0;
    }
    copy = copy == 1 ? 3 : copy;
    int views = 0;
    for (const std::uint32_t option : {TAB_OPT_TABLE, TAB_OPT_2D, TAB_OPT_3D}) {
        views += (Options & option) != 0 ? 1 : 0;
    }
    int use = (x.CollapsePolicy == CAxe::COLLAPSE_BY_USER ? 1 : 0) +
              (y.CollapsePolicy == CAxe::COLLAPSE_BY_USER ? 1 : 0);
    if (x.CollapsePolicy == CAxe::COLLAPSE_ALWAYS || y.CollapsePolicy == CAxe::COLLAPSE_ALWAYS) {
        use = 0;
    }
    const bool inGraph = Graph.MarginLeft <= MouseX && MouseX < width() - Graph.MarginRight &&
                         Graph.MarginTop <= MouseY && MouseY < height() - Graph.MarginBottom;
    if ((View & (TAB_VIEW_2D | TAB_VIEW_3D | TAB_VIEW_GRID)) != 0 && inGraph) {
        copy |= 6;
    }
    if (sheet.Enabled == 0) {
        copy = paste = views = use = 0;
        interpolate = insertColumn = insertRow = false;
        deleteColumns = deleteRows = 0;
    }

    const auto add = [&items](std::string caption, int command, bool checked = false) {
        items.push_back({std::move(caption), command, checked});
    };
    const auto separator = [&items] { items.push_back({{}, POPUP_SEPARATOR, false}); };
    if ((sheet.Flags & SHEET_CHECKBOX) != 0) {
        add(text(sheet.Enabled == 0 ? ENABLE : DISABLE) + " " + SelectLanguageText(sheet.Name),
            TAB_CMD_ENABLE);
        separator();
    }
    if ((copy & 1) != 0) {
        add(text(COPY), TAB_CMD_COPY);
    }
    if ((copy & 2) != 0) {
        add(text(COPY_TABLE), TAB_CMD_COPY_TABLE);
    }
    if ((copy & 4) != 0) {
        add(text(COPY_GRAPH), TAB_CMD_COPY_GRAPH);
    }
    if (paste != 0) {
        add(text((paste & CLIPBOARD_SHEET) != 0 ? PASTE_TABLE : PASTE), TAB_CMD_PASTE);
    }
    if (copy != 0 || paste != 0) {
        separator();
    }
    if (interpolate) {
        add(text(INTERPOLATE), TAB_CMD_INTERPOLATE);
        separator();
    }
    if (insertRow) {
        add(text(INSERT_ROW), POPUP_INSERT_ROW);
    }
    if (insertColumn) {
        add(text(INSERT_COLUMN), POPUP_INSERT_COLUMN);
    }
    if (deleteRows > 0) {
        add(counted(DELETE_ROW, DELETE_ROWS, deleteRows), POPUP_DELETE_ROWS);
    }
    if (deleteColumns > 0) {
        add(counted(DELETE_COLUMN, DELETE_COLUMNS, deleteColumns), POPUP_DELETE_COLUMNS);
    }
    const bool notAllShown = (x.Collapsed == 0 && VisibleColumns < x.ItemCount) ||
                             (y.Collapsed == 0 && VisibleRows < y.ItemCount);
    if (AutoscrollSetting != nullptr && inTable && (Options & TAB_OPT_BUTTONS) != 0 &&
        notAllShown) {
        separator();
        add(text(AUTOSCROLL_ON), POPUP_AUTOSCROLL_ON, *AutoscrollSetting != 0);
        add(text(AUTOSCROLL_OFF), POPUP_AUTOSCROLL_OFF, *AutoscrollSetting == 0);
    }
    if ((View & TAB_VIEW_3D) != 0 && inGraph) {
        separator();
        for (int i = 0; i < 3; ++i) {
            add(text(VIEW_PRESETS[i]), TAB_CMD_VIEW_TOP + i,
                Buttons[TAB_CMD_VIEW_TOP + i].Down != 0);
        }
        separator();
        for (int i = 0; i < static_cast<int>(QUALITIES.size()); ++i) {
            add(text(QUALITIES[i]), POPUP_QUALITY + i, Graph.Quality == i);
        }
        separator();
        for (int i = 0; i < static_cast<int>(VALUE_LABELS.size()); ++i) {
            add(text(VALUE_LABELS[i]), POPUP_VALUE_LABELS + i, Graph.ValueLabels == i);
        }
    }
    if (views > 1) {
        separator();
        if ((Options & TAB_OPT_TABLE) != 0) {
            add(text(VIEW_TABLE), TAB_CMD_VIEW_TABLE, (RequestedView & TAB_VIEW_TABLE) != 0);
        }
        if ((Options & TAB_OPT_2D) != 0) {
            add(text(VIEW_2D), TAB_CMD_VIEW_2D, (RequestedView & TAB_VIEW_2D) != 0);
        }
        if ((Options & TAB_OPT_3D) != 0) {
            add(text(VIEW_3D), TAB_CMD_VIEW_3D, (RequestedView & TAB_VIEW_3D) != 0);
        }
    }
    if (use != 0) {
        separator();
        const std::string captionX = SelectLanguageText(x.Caption);
        const std::string captionY = SelectLanguageText(y.Caption);
        if (y.CollapsePolicy == CAxe::COLLAPSE_BY_USER) {
            add(text(USE_ONLY) + " " + captionX, TAB_CMD_ONLY_X,
                x.Collapsed == 0 && y.Collapsed != 0);
        }
        if (x.CollapsePolicy == CAxe::COLLAPSE_BY_USER) {
            add(text(USE_ONLY) + " " + captionY, TAB_CMD_ONLY_Y,
                y.Collapsed == 0 && x.Collapsed != 0);
        }
        add(text(USE) + " " + captionX + " " + text(AND) + " " + captionY, TAB_CMD_BOTH_XY,
            x.Collapsed == 0 && y.Collapsed == 0);
    }
    return items;
}

void TTab::PopupMenuClick(int command)
{
    if (CurrentSheet == nullptr) {
        return;
    }
    if (command >= POPUP_QUALITY && command < POPUP_QUALITY + static_cast<int>(QUALITIES.size())) {
        Graph.Quality = command - POPUP_QUALITY;
        RepaintRequest |= REPAINT_REDRAW;
        return;
    }
    if (command >= POPUP_VALUE_LABELS &&
        command < POPUP_VALUE_LABELS + static_cast<int>(VALUE_LABELS.size())) {
        Graph.ValueLabels = command - POPUP_VALUE_LABELS;
        RepaintRequest |= REPAINT_REDRAW;
        return;
    }
    switch (command) {
    case POPUP_INSERT_ROW:
        insertAtPopup(EDIT_ROWS);
        break;
    case POPUP_INSERT_COLUMN:
        insertAtPopup(EDIT_COLUMNS);
        break;
    case POPUP_DELETE_ROWS:
        DeleteSelectedRowsOrColumns(EDIT_ROWS);
        break;
    case POPUP_DELETE_COLUMNS:
        DeleteSelectedRowsOrColumns(EDIT_COLUMNS);
        break;
    case POPUP_AUTOSCROLL_ON:
    case POPUP_AUTOSCROLL_OFF:
        if (AutoscrollSetting != nullptr) {
            *AutoscrollSetting = command == POPUP_AUTOSCROLL_ON ? 1 : 0;
        }
        break;
    default:
        ExecuteCommand(command);
        break;
    }
}

// Inserts at the row or column boundary nearest to where the menu was opened.
void TTab::insertAtPopup(int what)
{
    const bool rows = what == EDIT_ROWS;
    const CAxe& axis = rows ? CurrentSheet->AxisY : CurrentSheet->AxisX;
    if (axis.Collapsed != 0 || VisibleAreas.HitTestAll(PopupX, PopupY) == 0) {
        return;
    }
    const double offset = rows ? PopupY - CellTop : PopupX - CellLeft;
    const double size = rows ? CellHeight : CellWidth;
    if (size <= 0) {
        return;
    }
    const int index = static_cast<int>((offset + size * 0.5) / size) + axis.FirstVisible;
    InsertRowOrColumn(what, index);
}

// The menu is shown without a modal loop of its own: the chosen item runs
// when the menu reports it, like any other input of the control.
void TTab::ShowPopupMenuAtMouse()
{
    if (popupMenu_ == nullptr) {
        popupMenu_ = new QMenu(this);
        connect(popupMenu_, &QMenu::triggered, this, [this](QAction* action) {
            PopupMenuClick(action->data().toInt());
            if (RepaintRequest != 0 && Rendering == 0) {
                Redraw();
            }
        });
    }
    FillPopupMenu(*popupMenu_, BuildPopupMenu());
    popupMenu_->popup(mapToGlobal(QPoint(MouseX, MouseY)));
}
