#pragma once

#include "app/printing/form_printer.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <vector>

// What a printer put on paper while it lives: each sheet's drawing replayed
// onto an image of the sheet's size.
class PrintedSheets {
public:
    explicit PrintedSheets(FormPrinter& printer) : printer_(printer)
    {
        printer.setSheetObserver([this](const QPicture& sheet) {
            QImage image(sheet.boundingRect().size(), QImage::Format_RGB32);
            image.fill(Qt::magenta);
            QPainter painter(&image);
            painter.drawPicture(0, 0, sheet);
            images.push_back(image);
        });
    }
    ~PrintedSheets() { printer_.setSheetObserver({}); }
    PrintedSheets(const PrintedSheets&) = delete;
    PrintedSheets& operator=(const PrintedSheets&) = delete;

    std::vector<QImage> images;

private:
    FormPrinter& printer_;
};
