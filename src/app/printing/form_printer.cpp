#include "app/printing/form_printer.h"

#include "app/printing/form_print_host.h"
#include "app/printing/print_control_kind.h"
#include "app/printing/print_obj.h"
#include "common/colors.h"
#include "common/language_text.h"
#include "common/message_boxes.h"
#include "common/qt_colour.h"
#include "mapedit/tab.h"
#include "platform/print_dialogs.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QMainWindow>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr const char* PRINT_FAILED_TEXT =
    "###Printing failed.##Drucken fehlgeschlagen.##Tisk se nezdařil.";
constexpr const char* PRINTING_TEXT = "###Printing...##Drucken...##Tisk...";

// Lets the program's loop run between pages, so that the unit is polled on
// during a long print. Input waits until the print is done.
void letTheLoopRun()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QColor colourOf(const QWidget& control)
{
    return control.palette().color(QPalette::Window);
}

// The part of the window that goes on paper: all of it but the menu bar.
QRect printedArea(const QWidget& form)
{
    QRect area = form.rect();
    const auto* window = qobject_cast<const QMainWindow*>(&form);
    const QWidget* menu = window != nullptr ? window->menuWidget() : nullptr;
    if (menu != nullptr && !menu->isHidden()) {
        area.setTop(menu->geometry().bottom() + 1);
    }
    return area;
}

} // namespace

FormPrinter::FormPrinter(FormPrintHost& host) : host_(host) {}

bool FormPrinter::Print()
{
    return print(false);
}

bool FormPrinter::PrintAll()
{
    return print(true);
}

void FormPrinter::setSheetObserver(std::function<void(const QPicture&)> observer)
{
    sheetObserver_ = std::move(observer);
}

bool FormPrinter::print(bool allPages)
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog offers the file printed to last, for the rest of the run.
    if (!lastOutputFile_.isEmpty()) {
        printer.setOutputFileName(lastOutputFile_);
    }
    if (!platform::printDialogs().choosePrinter(printer)) {
        return false;
    }
    lastOutputFile_ = printer.outputFileName();
    QPainter painter;
    if (!painter.begin(&printer)) {
        ErrorMessageBox(SelectLanguageText(PRINT_FAILED_TEXT));
        return false;
    }
    host_.focusProgramAfterChange();
    if (allPages) {
        host_.loadAllPages();
    }
    const std::vector<QPicture> sheets = drawSheets(allPages);
    return finish(painter, printSheets(printer, painter, sheets));
}

std::vector<QPicture> FormPrinter::drawSheets(bool allPages)
{
    // No event is taken until the window is restored: a monitor frame or a
    // status text would show again what the paper leaves out, and a
    // status slot would forget a text whose label it found hidden.
    // No control shows the focus on paper; it comes back afterwards.
    QWidget* focused = host_.printedForm().focusWidget();
    if (focused != nullptr) {
        focused->clearFocus();
    }
    PrepareFormForPrint();
    std::vector<QPicture> sheets;
    if (allPages) {
        QTabWidget& pages = host_.pageControl();
        // A page shown for paper is not the user's page change.
        const QSignalBlocker quiet(pages);
        const int active = pages.currentIndex();
        for (int index = 0; index < tabSheets_.Count(); ++index) {
            pages.setCurrentWidget(static_cast<QWidget*>(tabSheets_.Item(index)));
            sheets.push_back(drawSheet());
        }
        pages.setCurrentIndex(active);
    } else {
        sheets.push_back(drawSheet());
    }
    RestoreFormAfterPrint();
    if (focused != nullptr) {
        focused->setFocus();
    }
    return sheets;
}

bool FormPrinter::printSheets(QPrinter& printer, QPainter& painter,
                              const std::vector<QPicture>& sheets)
{
    QProgressDialog progress(QString::fromStdString(SelectLanguageText(PRINTING_TEXT)), QString(),
                             0, static_cast<int>(sheets.size()), &host_.printedForm());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    letTheLoopRun();
    for (std::size_t index = 0; index < sheets.size(); ++index) {
        if (index > 0 && !printer.newPage()) {
            return false;
        }
        printSheet(printer, painter, sheets[index]);
        progress.setValue(static_cast<int>(index) + 1);
        letTheLoopRun();
    }
    return true;
}

bool FormPrinter::finish(QPainter& painter, bool printed)
{
    const bool ended = painter.end();
    if (!printed || !ended) {
        ErrorMessageBox(SelectLanguageText(PRINT_FAILED_TEXT));
        return false;
    }
    return true;
}

QPicture FormPrinter::drawSheet()
{
    // Hidden tool controls and another page shown change the layouts;
    // settle them before the picture is taken.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget& form = host_.printedForm();
    const QRect area = printedArea(form);
    QPicture picture;
    if (area.isEmpty()) {
        return picture;
    }
    // Recorded as drawing commands first: rendered straight onto a printer,
    // the window would go down as one picture at the printer's resolution.
    // Replayed, every control that paints itself stays lines and text.
    // The style draws the selected tab taller than its bar and counts on
    // the bar's clip to cut it; a recording keeps no such clip, so the page
    // goes over the bar and hides the rest of the tab as the screen does.
    QWidget* tabBar = host_.pageControl().tabBar();
    QWidget* page = host_.pageControl().currentWidget();
    QWidget* stack = page != nullptr ? page->parentWidget() : nullptr;
    if (stack != nullptr) {
        tabBar->stackUnder(stack);
    }
    {
        QPainter recorder(&picture);
        form.render(&recorder, QPoint(), QRegion(area));
    }
    if (stack != nullptr) {
        stack->stackUnder(tabBar);
    }
    picture.setBoundingRect(QRect(QPoint(), area.size()));
    return picture;
}

void FormPrinter::printSheet(QPrinter& printer, QPainter& painter, const QPicture& sheet)
{
    if (sheetObserver_) {
        sheetObserver_(sheet);
    }
    const QSize size = sheet.boundingRect().size();
    if (size.isEmpty()) {
        return;
    }
    // Fit to the page, keeping the window's proportions.
    const QSizeF paper = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const qreal scale = std::min(paper.width() / size.width(), paper.height() / size.height());
    // A picture replayed on a device of another resolution is scaled to it
    // by the replay; the fit to the paper is what remains.
    const qreal replay = qreal(printer.logicalDpiX()) / sheet.logicalDpiX();
    painter.save();
    painter.scale(scale / replay, scale / replay);
    painter.drawPicture(0, 0, sheet);
    painter.restore();
}

void FormPrinter::PrepareFormForPrint(QWidget* parent)
{
    QWidget& form = host_.printedForm();
    recolourWhite(form, PRINT_KIND_OTHER);
    if (QWidget* statusBar = host_.statusBar(); statusBar != nullptr) {
        recolourWhite(*statusBar, PRINT_KIND_STATUS_BAR);
    }
    for (QWidget* control : host_.toolControls()) {
        if (control != nullptr) {
            hide(*control, PRINT_KIND_OTHER);
        }
    }
    const QObjectList children = (parent != nullptr ? parent : &form)->children();
    for (QObject* child : children) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control != nullptr && !control->isWindow()) {
            prepareControl(*control);
        }
    }
}

void FormPrinter::prepareControl(QWidget& control)
{
    const int kind = PrintControlKind(control);
    // Containers are readied inside first. Layouts put plain widgets between
    // a page and its controls, so those are walked through too. A page
    // control's sheets go in tab order: showing a sheet reorders its siblings.
    if (kind == PRINT_KIND_PAGE_CONTROL) {
        const auto& pages = static_cast<QTabWidget&>(control);
        for (int index = 0; index < pages.count(); ++index) {
            prepareControl(*pages.widget(index));
        }
    } else if (kind == PRINT_KIND_OTHER || kind == PRINT_KIND_GROUP_BOX ||
               kind == PRINT_KIND_TAB_SHEET) {
        PrepareFormForPrint(&control);
    }
    const QColor face = QtColour(clBtnFace);
    switch (kind) {
    case PRINT_KIND_LABEL:
        // A label with a colour of its own keeps it on paper.
        if (control.autoFillBackground() && colourOf(control) == face &&
            record(control, kind, PRINT_ACTION_TRANSPARENT)) {
            control.setAutoFillBackground(false);
        }
        break;
    case PRINT_KIND_UP_DOWN:
        // The arrows go; the value stays readable.
        if (static_cast<QAbstractSpinBox&>(control).buttonSymbols() ==
                QAbstractSpinBox::UpDownArrows &&
            record(control, kind, PRINT_ACTION_HIDDEN)) {
            static_cast<QAbstractSpinBox&>(control).setButtonSymbols(QAbstractSpinBox::NoButtons);
        }
        break;
    case PRINT_KIND_BUTTON:
        // A page on paper looks as on screen, whether it was in front or
        // not when its buttons were hidden.
        hide(control, kind, true);
        break;
    case PRINT_KIND_GAUGE:
        hide(control, kind);
        break;
    case PRINT_KIND_RADIO_GROUP:
    case PRINT_KIND_CHECK_BOX:
        if (colourOf(control) == face) {
            recolourWhite(control, kind);
        }
        break;
    case PRINT_KIND_GROUP_BOX:
        recolourWhite(control, kind);
        break;
    case PRINT_KIND_MAP_EDITOR:
        if (!control.isHidden() && record(control, kind, PRINT_ACTION_PRINT_MODE)) {
            static_cast<TTab&>(control).BeginPrintMode();
        }
        break;
    case PRINT_KIND_TAB_SHEET: {
        const auto* pages = qobject_cast<QTabWidget*>(control.parentWidget()->parentWidget());
        if (pages->isTabVisible(pages->indexOf(&control))) {
            tabSheets_.Insert(&control);
        }
        break;
    }
    default:
        break;
    }
}

CPrintObj* FormPrinter::record(QWidget& control, int kind, int action)
{
    auto entry = std::make_unique<CPrintObj>(&control, kind, action, control.palette(),
                                             control.testAttribute(Qt::WA_SetPalette));
    // A change that could not be recorded could not be undone: it is not made.
    if (!restoreList_.Insert(entry.get())) {
        return nullptr;
    }
    return entry.release();
}

void FormPrinter::hide(QWidget& control, int kind, bool keepRoom)
{
    CPrintObj* entry = control.isHidden() ? nullptr : record(control, kind, PRINT_ACTION_HIDDEN);
    if (entry == nullptr) {
        return;
    }
    QSizePolicy policy = control.sizePolicy();
    if (keepRoom && !policy.retainSizeWhenHidden()) {
        policy.setRetainSizeWhenHidden(true);
        control.setSizePolicy(policy);
        entry->roomKept = true;
    }
    control.hide();
}

void FormPrinter::recolourWhite(QWidget& control, int kind)
{
    const QColor white = QtColour(clWhite);
    if (colourOf(control) == white || !record(control, kind, PRINT_ACTION_RECOLOURED)) {
        return;
    }
    QPalette palette = control.palette();
    palette.setColor(QPalette::Window, white);
    control.setPalette(palette);
}

void FormPrinter::RestoreFormAfterPrint()
{
    for (int index = 0; index < restoreList_.Count(); ++index) {
        const auto& entry = static_cast<const CPrintObj&>(*restoreList_.Item(index));
        QWidget* control = entry.control;
        if (control == nullptr) {
            continue;
        }
        switch (entry.action) {
        case PRINT_ACTION_PRINT_MODE:
            static_cast<TTab*>(control)->EndPrintMode();
            break;
        case PRINT_ACTION_TRANSPARENT:
            control->setAutoFillBackground(true);
            break;
        case PRINT_ACTION_RECOLOURED:
            // An empty palette makes the control inherit its parent's again.
            control->setPalette(entry.ownColour ? entry.oldColour : QPalette());
            break;
        case PRINT_ACTION_HIDDEN:
            if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(control); spinBox != nullptr) {
                spinBox->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
            } else {
                control->show();
            }
            if (entry.roomKept) {
                QSizePolicy policy = control->sizePolicy();
                policy.setRetainSizeWhenHidden(false);
                control->setSizePolicy(policy);
            }
            break;
        default:
            break;
        }
    }
    restoreList_.Clear();
    tabSheets_.Reset();
}
