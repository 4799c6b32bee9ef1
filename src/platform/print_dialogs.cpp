/*
 * Shows Qt's print dialog behind a replaceable seam: printDialogs() hands out whatever was
 * installed last, the Qt dialogs at first.
 */
#include "platform/print_dialogs.h"

#include "platform/running_application.h"
#include "platform/seam.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {
namespace {

class QtPrintDialogs : public PrintDialogs {
public:
    bool choosePrinter(QPrinter& printer) override
    {
        // Qt aborts the process when a widget is built without a QApplication, so this check must
        // come before the dialog.
        if (!widgetApplicationRunning()) {
            return false;
        }
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    }
};

QtPrintDialogs defaultDialogs;
Seam<PrintDialogs> dialogsInForce(defaultDialogs);

} // namespace

PrintDialogs& printDialogs()
{
    return dialogsInForce.get();
}

PrintDialogs* setPrintDialogs(PrintDialogs* dialogs)
{
    return dialogsInForce.set(dialogs);
}

} // namespace platform
