#include "support/fake_print_dialogs.h"

#include <QPrinter>

bool FakePrintDialogs::choosePrinter(QPrinter& printer)
{
    ++shown;
    offeredFile = printer.outputFileName().toStdString();
    if (!pdfPath) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(*pdfPath));
    // A modest resolution keeps drawing the window into the file quick.
    printer.setResolution(PDF_RESOLUTION);
    return true;
}
