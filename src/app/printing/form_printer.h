#pragma once

#include "common/clist.h"
#include "common/clistobj.h"

#include <QString>

#include <functional>
#include <vector>

class CPrintObj;
class FormPrintHost;
class QPainter;
class QPicture;
class QPrinter;
class QWidget;

// Prints the window as it looks, scaled to fit the paper and drawn at the
// printer's own resolution: Print puts the window with its active page on one
// sheet, Print All one sheet per visible tab, each as Print shows it. For
// paper the window turns white and loses its tool controls; every sheet is
// drawn in one go and every change undone at once, also when printing fails
// or the print dialog is cancelled. The sheets then go to the printer with a
// progress, the program's loop running between them.
class FormPrinter {
public:
    explicit FormPrinter(FormPrintHost& host);
    FormPrinter(const FormPrinter&) = delete;
    FormPrinter& operator=(const FormPrinter&) = delete;

    // "Print" (SpeedButtonPrint, MenuPrint). True when the sheet was printed.
    bool Print();
    // "Print All" (MenuPrintAll): every page loaded, then one sheet per
    // visible tab in tab order; the active page stays active. True when every
    // sheet was printed.
    bool PrintAll();

    // Readies the children of `parent` (the window when null) for paper and
    // records each change.
    void PrepareFormForPrint(QWidget* parent = nullptr);
    // Undoes every recorded change, in order, and forgets the tab sheets.
    void RestoreFormAfterPrint();

    // The tab sheets whose tabs were visible when printing was prepared.
    const CLIST& tabSheets() const { return tabSheets_; }

    // Called with the drawing of each sheet as it goes to the printer.
    void setSheetObserver(std::function<void(const QPicture&)> observer);

private:
    // The print dialog, then the window on paper: its active page, or with
    // `allPages` each listed sheet in turn.
    bool print(bool allPages);
    // The window readied for paper, the drawing of each sheet, the window
    // as it was.
    std::vector<QPicture> drawSheets(bool allPages);
    // Null when the list could not take the record.
    CPrintObj* record(QWidget& control, int kind, int action);
    // `keepRoom`: the controls around stay where they are.
    void hide(QWidget& control, int kind, bool keepRoom = false);
    void recolourWhite(QWidget& control, int kind);
    void prepareControl(QWidget& control);
    // The window as it goes on the sheet, in its own pixels.
    QPicture drawSheet();
    // Puts each sheet on its own page with a progress, the program's loop
    // run after each; false when a new page failed.
    bool printSheets(QPrinter& printer, QPainter& painter, const std::vector<QPicture>& sheets);
    // Fits `sheet` to the page.
    void printSheet(QPrinter& printer, QPainter& painter, const QPicture& sheet);
    // Ends the document; reports a printer error to the user.
    bool finish(QPainter& painter, bool printed);

    FormPrintHost& host_;
    // The restore records (CPrintObj), in the order the changes were made.
    CLISTOBJ restoreList_{50, 50};
    CLIST tabSheets_{20, 20};
    // The file the last print went to; empty until one did.
    QString lastOutputFile_;
    std::function<void(const QPicture&)> sheetObserver_;
};
