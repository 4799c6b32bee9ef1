/*
 * Builds the context menu for the point under the mouse and runs the item chosen from it.
 * ShowPopupMenuAtMouse fills one reused QMenu from BuildPopupMenu, which stores the point, lets
 * popupOffer decide what is possible there, and then writes the items section by section. The
 * choice arrives later in PopupMenuClick, when the mouse is elsewhere, so an insert works from the
 * stored PopupX and PopupY. Commands that PopupMenuClick doesn't handle itself go on to
 * ExecuteCommand.
 */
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
// The order is fixed by the commands: entry i is sent as TAB_CMD_VIEW_TOP + i.
constexpr std::array<const char*, 3> VIEW_PRESETS{"###Top view##Aufsicht##Pohled seshora",
                                                  "###ISO1 view##ISO1 Ansicht##Pohled ISO1",
                                                  "###ISO2 view##ISO2 Ansicht##Pohled ISO2"};
// The position of an entry is the Graph.Quality value it sets, so reordering the captions would
// change what each item does. The assertion below catches a missing or surplus caption, but not a
// swapped one.
constexpr auto QUALITIES = std::to_array<const char*>(
    {"###Wire model##Draht-Modell##Drátěný model",
     "###One color graph##Ein Farb-Kurve##Jednobarevný graf",
     "###Height colors (grain 0)##Höhe Farben (Korn 0)##Výškové barvy (zrno 0)",
     "###Height colors (grain 1)##Höhe Farben (Korn 1)##Výškové barvy (zrno 1)",
     "###Height colors (grain 2)##Höhe Farben (Korn 2)##Výškové barvy (zrno 2)",
     "###Height colors (grain 3)##Höhe Farben (Korn 3)##Výškové barvy (zrno 3)"});
static_assert(QUALITIES.size() == QUALITY_MAX + 1);
// The position is likewise the Graph.ValueLabels value.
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

// A count of 1 gives "Delete row", a count of 3 gives "Delete rows (3)".
std::string counted(const char* one, const char* several, int count)
{
    return count > 1 ? text(several) + " (" + std::to_string(count) + ")" : text(one);
}

// Pasting a whole sheet needs at least one axis that can be edited; the cell values on Z count as
// well as X and Y.
bool hasEditableAxis(const CSheet& sheet)
{
    return sheet.AxisX.Editable != 0 || sheet.AxisY.Editable != 0 || sheet.AxisZ.Editable != 0;
}

} // namespace

// What the popup menu offers at the point it was opened for, before its
// items are written.
struct TTab::PopupOffer {
    // Bits, because several copy items can be offered together; 0 offers none.
    int Copy = 0;  // COPY_SELECTION, COPY_TABLE, COPY_GRAPH
    // Also bits, but they lead to a single item, whose wording depends on CLIPBOARD_SHEET.
    int Paste = 0; // CLIPBOARD_TEXT, CLIPBOARD_SHEET
    bool Interpolate = false;
    bool InsertColumn = false;
    bool InsertRow = false;
    // The counts appear in the captions, and 0 leaves the item out.
    int DeleteColumns = 0;
    int DeleteRows = 0;
    int Views = 0; // views the options allow
    int Use = 0;   // axes the user may collapse
    bool InTable = false;
    bool InGraph = false;

    static constexpr int COPY_SELECTION = 1;
    static constexpr int COPY_TABLE = 2;
    static constexpr int COPY_GRAPH = 4;

    // Clears what changes cells, rows or columns of a selection; Copy and Paste are left for the
    // caller to decide.
    void dropEdits()
    {
        Interpolate = InsertColumn = InsertRow = false;
        DeleteColumns = DeleteRows = 0;
    }
};

namespace {

void add(std::vector<PopupMenuItem>& items, std::string caption, int command, bool checked = false)
{
    items.push_back({std::move(caption), command, checked});
}

// Sections add separators without looking at their neighbours, so two can follow each other, as
// when the clipboard section is followed directly by the views. QMenu merges such neighbours by
// default.
void separator(std::vector<PopupMenuItem>& items)
{
    items.push_back({{}, POPUP_SEPARATOR, false});
}

} // namespace

std::vector<PopupMenuItem> TTab::BuildPopupMenu()
{
    std::vector<PopupMenuItem> items;
    if (CurrentSheet == nullptr) {
        return items;
    }
    // Must be set before popupOffer, which tests this point against the table, and they stay valid
    // for insertAtPopup after the menu has closed.
    PopupX = MouseX;
    PopupY = MouseY;
    const PopupOffer offer = popupOffer();
    // Takes no offer, so the item remains on a disabled sheet, where popupOffer withdraws nearly
    // everything else and the user needs a way to enable it again.
    addSheetEnableItem(items);
    addClipboardItems(items, offer);
    addRowColumnItems(items, offer);
    addAutoscrollItems(items, offer);
    add3DItems(items, offer);
    addViewItems(items, offer);
    addAxisUseItems(items, offer);
    return items;
}

// Starts from what the clipboard and the selection allow, then narrows or widens it by the place
// of the click. The order matters: a sheet tab overrides the first results, and the test for a
// disabled sheet comes last so that nothing added earlier survives it.
TTab::PopupOffer TTab::popupOffer()
{
    const CSheet& sheet = *CurrentSheet;
    PopupOffer offer;
    offerClipboard(offer);
    offerRowColumnEdits(offer);
    // Keeps the tab the menu was opened on, counted from 1, with 0 for none; HotSheetTab itself
    // changes with later mouse moves.
    PopupSheetTab = HotSheetTab;
    if (HotSheetTab != 0) {
        // On a sheet tab the menu copies or pastes that whole sheet.
        offer.Copy = PopupOffer::COPY_TABLE;
        const CSheet& tabSheet = Sheets[static_cast<std::size_t>(HotSheetTab - 1)];
        // Only a clipboard holding a sheet can be pasted on a tab, and the axes tested are those
        // of the sheet behind that tab, which need not be the current one.
        offer.Paste =
            (offer.Paste & CLIPBOARD_SHEET) != 0 && hasEditableAxis(tabSheet) ? offer.Paste : 0;
        offer.dropEdits();
    }
    // Whoever can copy a selection can also copy the whole table. On a sheet tab Copy is already
    // COPY_TABLE alone, so no selection item comes back here.
    if (offer.Copy == PopupOffer::COPY_SELECTION) {
        offer.Copy |= PopupOffer::COPY_TABLE;
    }
    offer.Views = SelectableViewCount(Options);
    const CAxe& x = sheet.AxisX;
    const CAxe& y = sheet.AxisY;
    offer.Use = (x.CollapsePolicy == CAxe::COLLAPSE_BY_USER ? 1 : 0) +
                (y.CollapsePolicy == CAxe::COLLAPSE_BY_USER ? 1 : 0);
    // With one axis always collapsed there is no choice left between X, Y and both, so the whole
    // section goes.
    if (x.CollapsePolicy == CAxe::COLLAPSE_ALWAYS || y.CollapsePolicy == CAxe::COLLAPSE_ALWAYS) {
        offer.Use = 0;
    }
    // The table counts as hit up to 16 pixels beyond its last visible cells, and its row and
    // column headers belong to it.
    offer.InTable = (View & TAB_VIEW_TABLE) != 0 && TableLeft < PopupX &&
                    PopupX < CellLeft + VisibleColumns * CellWidth + 16 && TableTop < PopupY &&
                    PopupY < CellTop + VisibleRows * CellHeight + 16;
    offer.InGraph = Graph.MarginLeft <= MouseX && MouseX < width() - Graph.MarginRight &&
                    Graph.MarginTop <= MouseY && MouseY < height() - Graph.MarginBottom;
    // InGraph compares margins only, so the View bits are needed to know that a graph is really
    // shown there.
    if ((View & (TAB_VIEW_2D | TAB_VIEW_3D | TAB_VIEW_GRID)) != 0 && offer.InGraph) {
        offer.Copy |= PopupOffer::COPY_TABLE | PopupOffer::COPY_GRAPH;
    }
    if (sheet.Enabled == 0) {
        offer.Copy = offer.Paste = offer.Views = offer.Use = 0;
        offer.dropEdits();
    }
    return offer;
}

void TTab::offerClipboard(PopupOffer& offer) const
{
    int n = 0, e = 0;
    GetSelectionInfo(n, e);
    const bool editorTextSelected =
        EditorSelAnchor >= 0 && EditorSelEnd >= 0 && EditorSelAnchor != EditorSelEnd;
    // While the editor is open, copying concerns its text, so selected cells alone don't offer it.
    // A negative anchor or end, or both at the same place, means no text is selected.
    if ((EditorOpen == 0 && n != 0) || (EditorOpen != 0 && editorTextSelected)) {
        offer.Copy = PopupOffer::COPY_SELECTION;
    }
    offer.Paste = QueryClipboardFormats();
    // The first test uses equality: it refuses a clipboard with text alone when e is 0, while one
    // that also holds a sheet is judged by the axes only.
    if ((offer.Paste == CLIPBOARD_TEXT && e == 0) ||
        ((offer.Paste & CLIPBOARD_SHEET) != 0 && !hasEditableAxis(*CurrentSheet))) {
        offer.Paste = 0;
    }
    offer.Interpolate = e != 0 && CurrentSheet->Selection.IsRectangle != 0;
}

// Inserting depends on where the click landed, deleting on how many whole lines are selected. The
// limits of each axis are applied last and override both.
void TTab::offerRowColumnEdits(PopupOffer& offer)
{
    const CSheet& sheet = *CurrentSheet;
    const CAxe& x = sheet.AxisX;
    const CAxe& y = sheet.AxisY;
    const TSel& selection = sheet.Selection;
    // HitColumn and HitRow are read below for this hit, so the test has to stay ahead of them.
    const int hit = VisibleAreas.HitTestAll(PopupX, PopupY);
    if (hit != 0 && (RequestedView & TAB_VIEW_TABLE) != 0) {
        // A click on a cell offers the insert only if its whole column is selected; a click on the
        // column strip or a selection of columns is enough by itself. Rows follow the same
        // pattern.
        offer.InsertColumn = (hit == SEL_CELLS && x.Collapsed == 0 &&
                              LineWhollySelected(sheet, false, VisibleAreas.HitColumn)) ||
                             hit == SEL_COLUMN_STRIP || selection.Mode == SEL_COLUMNS;
        offer.InsertRow = (hit == SEL_CELLS && y.Collapsed == 0 &&
                           LineWhollySelected(sheet, true, VisibleAreas.HitRow)) ||
                          hit == SEL_ROW_STRIP || selection.Mode == SEL_ROWS;
        int columns = 0;
        int rows = 0;
        // A cell selection counts only lines selected from end to end, and none across a collapsed
        // axis. With 4 columns and 5 rows, selecting two full columns gives 2 columns and 0 rows.
        if (selection.Mode == SEL_CELLS) {
            columns = x.Collapsed == 0 ? WhollySelectedLines(sheet, false) : 0;
            rows = y.Collapsed == 0 ? WhollySelectedLines(sheet, true) : 0;
        } else if (selection.Mode == SEL_COLUMNS) {
            columns = selection.Count;
        } else if (selection.Mode == SEL_ROWS) {
            rows = selection.Count;
        }
        // Deleting every column is never offered, so at least one remains: of 4 columns, 3
        // selected give 3, but 4 give 0. A click on the row strip also hides it, since rows are
        // meant there.
        offer.DeleteColumns = hit == SEL_ROW_STRIP || columns == x.ItemCount ? 0 : columns;
        offer.DeleteRows = hit == SEL_COLUMN_STRIP || rows == y.ItemCount ? 0 : rows;
    }
    // Stands outside the hit test so that an axis of fixed size refuses these edits whatever was
    // selected or clicked.
    if (x.Resizable == 0) {
        offer.InsertColumn = false;
        offer.DeleteColumns = 0;
    }
    if (y.Resizable == 0) {
        offer.InsertRow = false;
        offer.DeleteRows = 0;
    }
}

void TTab::addSheetEnableItem(std::vector<PopupMenuItem>& items) const
{
    const CSheet& sheet = *CurrentSheet;
    if ((sheet.Flags & SHEET_CHECKBOX) != 0) {
        // The wording names the action, not the state. Its trailing blank is cut by text, so
        // exactly one blank precedes the sheet name.
        add(items,
            text(sheet.Enabled == 0 ? ENABLE : DISABLE) + " " + SelectLanguageText(sheet.Name),
            TAB_CMD_ENABLE);
        separator(items);
    }
}

void TTab::addClipboardItems(std::vector<PopupMenuItem>& items, const PopupOffer& offer) const
{
    if ((offer.Copy & PopupOffer::COPY_SELECTION) != 0) {
        add(items, text(COPY), TAB_CMD_COPY);
    }
    if ((offer.Copy & PopupOffer::COPY_TABLE) != 0) {
        add(items, text(COPY_TABLE), TAB_CMD_COPY_TABLE);
    }
    if ((offer.Copy & PopupOffer::COPY_GRAPH) != 0) {
        add(items, text(COPY_GRAPH), TAB_CMD_COPY_GRAPH);
    }
    if (offer.Paste != 0) {
        // When the clipboard holds both text and a sheet, the sheet decides the caption.
        add(items, text((offer.Paste & CLIPBOARD_SHEET) != 0 ? PASTE_TABLE : PASTE), TAB_CMD_PASTE);
    }
    if (offer.Copy != 0 || offer.Paste != 0) {
        separator(items);
    }
    if (offer.Interpolate) {
        add(items, text(INTERPOLATE), TAB_CMD_INTERPOLATE);
        separator(items);
    }
}

void TTab::addRowColumnItems(std::vector<PopupMenuItem>& items, const PopupOffer& offer) const
{
    if (offer.InsertRow) {
        add(items, text(INSERT_ROW), POPUP_INSERT_ROW);
    }
    if (offer.InsertColumn) {
        add(items, text(INSERT_COLUMN), POPUP_INSERT_COLUMN);
    }
    if (offer.DeleteRows > 0) {
        add(items, counted(DELETE_ROW, DELETE_ROWS, offer.DeleteRows), POPUP_DELETE_ROWS);
    }
    if (offer.DeleteColumns > 0) {
        add(items, counted(DELETE_COLUMN, DELETE_COLUMNS, offer.DeleteColumns),
            POPUP_DELETE_COLUMNS);
    }
}

void TTab::addAutoscrollItems(std::vector<PopupMenuItem>& items, const PopupOffer& offer) const
{
    const CAxe& x = CurrentSheet->AxisX;
    const CAxe& y = CurrentSheet->AxisY;
    // A collapsed axis shows a single line and has nothing to scroll, so only open axes count; 8
    // visible rows of 16 are enough to offer the items.
    const bool notAllShown = (x.Collapsed == 0 && VisibleColumns < x.ItemCount) ||
                             (y.Collapsed == 0 && VisibleRows < y.ItemCount);
    if (AutoscrollSetting != nullptr && offer.InTable && (Options & TAB_OPT_BUTTONS) != 0 &&
        notAllShown) {
        separator(items);
        // The two items work as a pair: the shared setting ticks exactly one of them.
        add(items, text(AUTOSCROLL_ON), POPUP_AUTOSCROLL_ON, *AutoscrollSetting != 0);
        add(items, text(AUTOSCROLL_OFF), POPUP_AUTOSCROLL_OFF, *AutoscrollSetting == 0);
    }
}

void TTab::add3DItems(std::vector<PopupMenuItem>& items, const PopupOffer& offer) const
{
    // These items concern the picture under the mouse, so a click beside the 3D graph leaves them
    // out.
    if ((View & TAB_VIEW_3D) == 0 || !offer.InGraph) {
        return;
    }
    separator(items);
    for (int i = 0; i < static_cast<int>(VIEW_PRESETS.size()); ++i) {
        // The command number is also the index of the matching button, whose Down state gives the
        // tick.
        add(items, text(VIEW_PRESETS[i]), TAB_CMD_VIEW_TOP + i,
            Buttons[TAB_CMD_VIEW_TOP + i].Down != 0);
    }
    separator(items);
    for (int i = 0; i < static_cast<int>(QUALITIES.size()); ++i) {
        add(items, text(QUALITIES[i]), POPUP_QUALITY + i, Graph.Quality == i);
    }
    separator(items);
    for (int i = 0; i < static_cast<int>(VALUE_LABELS.size()); ++i) {
        add(items, text(VALUE_LABELS[i]), POPUP_VALUE_LABELS + i, Graph.ValueLabels == i);
    }
}

void TTab::addViewItems(std::vector<PopupMenuItem>& items, const PopupOffer& offer) const
{
    // With a single view allowed there is nothing to switch to.
    if (offer.Views <= 1) {
        return;
    }
    separator(items);
    if ((Options & TAB_OPT_TABLE) != 0) {
        // The ticks follow RequestedView, the mode that was asked for, rather than the View bits
        // that drawing and input use.
        add(items, text(VIEW_TABLE), TAB_CMD_VIEW_TABLE, (RequestedView & TAB_VIEW_TABLE) != 0);
    }
    if ((Options & TAB_OPT_2D) != 0) {
        add(items, text(VIEW_2D), TAB_CMD_VIEW_2D, (RequestedView & TAB_VIEW_2D) != 0);
    }
    if ((Options & TAB_OPT_3D) != 0) {
        add(items, text(VIEW_3D), TAB_CMD_VIEW_3D, (RequestedView & TAB_VIEW_3D) != 0);
    }
}

void TTab::addAxisUseItems(std::vector<PopupMenuItem>& items, const PopupOffer& offer) const
{
    if (offer.Use == 0) {
        return;
    }
    const CAxe& x = CurrentSheet->AxisX;
    const CAxe& y = CurrentSheet->AxisY;
    separator(items);
    const std::string captionX = SelectLanguageText(x.Caption);
    const std::string captionY = SelectLanguageText(y.Caption);
    // Using only X means collapsing Y, so this item depends on the policy of Y, and the next one
    // on that of X. If only Y may be collapsed, the section has two items: X alone, and both.
    if (y.CollapsePolicy == CAxe::COLLAPSE_BY_USER) {
        add(items, text(USE_ONLY) + " " + captionX, TAB_CMD_ONLY_X,
            x.Collapsed == 0 && y.Collapsed != 0);
    }
    if (x.CollapsePolicy == CAxe::COLLAPSE_BY_USER) {
        add(items, text(USE_ONLY) + " " + captionY, TAB_CMD_ONLY_Y,
            y.Collapsed == 0 && x.Collapsed != 0);
    }
    add(items, text(USE) + " " + captionX + " " + text(AND) + " " + captionY, TAB_CMD_BOTH_XY,
        x.Collapsed == 0 && y.Collapsed == 0);
}

void TTab::PopupMenuClick(int command)
{
    // The choice comes after the menu was built, so the sheet is checked again.
    if (CurrentSheet == nullptr) {
        return;
    }
    // The quality and label commands are a base plus an index, so they are matched as ranges ahead
    // of the switch: POPUP_QUALITY + 2 sets Quality to 2. The repaint is only requested here and
    // carried out by the caller.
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
        // Deleting works on the selection, not on the point where the menu was opened.
        DeleteSelectedRowsOrColumns(EDIT_ROWS);
        break;
    case POPUP_DELETE_COLUMNS:
        DeleteSelectedRowsOrColumns(EDIT_COLUMNS);
        break;
    case POPUP_AUTOSCROLL_ON:
    case POPUP_AUTOSCROLL_OFF:
        // Nothing is redrawn or scrolled at once; UpdateLiveCell reads the setting when the live
        // cell or its state next changes.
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
    // The point is tested again at the time of the choice, because the table may have changed
    // while the menu was open.
    if (axis.Collapsed != 0 || VisibleAreas.HitTestAll(PopupX, PopupY) == 0) {
        return;
    }
    const double offset = rows ? PopupY - CellTop : PopupX - CellLeft;
    const double size = rows ? CellHeight : CellWidth;
    // Guards the division below.
    if (size <= 0) {
        return;
    }
    // Adding half a cell before cutting off the fraction picks the nearest boundary. With cells 40
    // wide and an offset of 65, (65 + 20) / 40 is 2.125, so boundary 2; with FirstVisible at 3 the
    // insert goes to index 5.
    const int index = static_cast<int>((offset + size * 0.5) / size) + axis.FirstVisible;
    InsertRowOrColumn(what, index);
}

// The menu is shown without a modal loop of its own: the chosen item runs
// when the menu reports it, like any other input of the control.
void TTab::ShowPopupMenuAtMouse()
{
    // The menu is created and connected once and then reused; connecting on each opening would run
    // a choice several times. The tab is its parent and so deletes it.
    if (popupMenu_ == nullptr) {
        popupMenu_ = new QMenu(this);
        connect(popupMenu_, &QMenu::triggered, this, [this](QAction* action) {
            PopupMenuClick(action->data().toInt());
            // The choice arrives outside the mouse handlers, so a requested repaint is started
            // here, unless a rendering is already under way.
            if (RepaintRequest != 0 && Rendering == 0) {
                Redraw();
            }
        });
    }
    // Filled anew at each opening, since the items and ticks depend on the point, the selection
    // and the clipboard of that moment.
    FillPopupMenu(*popupMenu_, BuildPopupMenu());
    popupMenu_->popup(mapToGlobal(QPoint(MouseX, MouseY)));
}
