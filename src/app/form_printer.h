#pragma once

#include "common/clist.h"
#include "common/clistobj.h"

#include <QString>

class FormPrintHost;
class QPainter;
class QPrinter;
class QProgressDialog;
class QWidget;

// Prints the window as it looks, scaled to fit the paper and drawn at the
// printer's own resolution, with a progress while the sheets are made and the
// program's loop running between them: Print puts the
// window with its active page on one sheet, Print All one sheet per visible
// tab. For paper the window turns white and loses its tool controls; every
// change is recorded and undone afterwards, also when printing fails or the
// print dialog is cancelled.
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

private:
    // The print dialog, then the window on paper: its active page, or with
    // `allPages` each listed sheet in turn.
    bool print(bool allPages);
    // False when the list could not take the record.
    bool record(QWidget& control, int kind, int action);
    void hide(QWidget& control, int kind);
    void recolourWhite(QWidget& control, int kind);
    void prepareControl(QWidget& control);
    // Draws the window on the current sheet.
    void printSheet(QPrinter& printer, QPainter& painter);
    // Print All's loop over the listed sheets, the progress moved on and the
    // program's loop run after each; false when a new sheet failed.
    bool printEachSheet(QPrinter& printer, QPainter& painter, QProgressDialog& progress);
    // Ends the document; reports a printer error to the user.
    bool finish(QPainter& painter, bool printed);

    FormPrintHost& host_;
    // The restore records (CPrintObj), in the order the changes were made.
    CLISTOBJ restoreList_{50, 50};
    CLIST tabSheets_{20, 20};
    // The file the last print went to; empty until one did.
    QString lastOutputFile_;
};
