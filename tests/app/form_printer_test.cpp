/*
 * Prints a small window built around the real page control into PDF files and checks both the
 * paper and the window left behind. SetUp assembles the form and hands it, its tool controls and
 * its pages to a fake host, which the printer works through. Most tests take a look() of the
 * controls, print or prepare, and then compare a second look() with the first, since printing
 * changes the live widgets and has to put them back. PaintedSheets, the PDF's page objects and
 * captured images show what was drawn in between.
 */
#include "app/printing/form_print_host.h"
#include "app/printing/form_printer.h"
#include "common/colors.h"
#include "common/qt_colour.h"
#include "mapedit/tab.h"
#include "pages/page_fixture.h"
#include "support/fake_form_print_host.h"
#include "support/fake_message_boxes.h"
#include "support/fake_print_dialogs.h"
#include "support/printed_sheets.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The sheets whose tabs the user sees, in tab order.
const std::vector<QString> VISIBLE_SHEETS = {
    QStringLiteral("TabSheetRuzne"),   QStringLiteral("TabSheetBike"),
    QStringLiteral("TabSheetAdvance"), QStringLiteral("TabSheetPOut"),
    QStringLiteral("TabSheetServo"),   QStringLiteral("TabSheet_Ladeni")};

// How a control looks, as far as printing may touch it.
struct ControlLook {
    QString name;
    bool hidden;
    bool filled;
    QRgb colour;
    // Whether the control has a palette set on it directly. It is kept apart from the colour
    // because a control can show the right colour again and yet no longer follow its parent's
    // palette.
    bool ownColour;
    // The spin box's button style, or -1 for a control that is not a spin box.
    int buttons;
    // The map editor's PrintMode, or -1 for a control that is not a map editor.
    int printMode;
    // Whether the layout keeps the control's space while it is hidden. Hiding controls for paper
    // could alter this without any visible sign once they are shown again.
    bool keepsRoom;
    bool operator==(const ControlLook&) const = default;
};

struct FormLook {
    // By control: showing a page reorders its siblings.
    std::map<const QWidget*, ControlLook> controls;
    std::vector<bool> tabsVisible;
    int currentPage;
};

// Records which tab sheet the drawings of the window showed while it was
// readied for paper (the tool bar off it), one entry for a run of drawings
// of the same sheet.
class PaintedSheets : public QObject {
public:
    PaintedSheets(QTabWidget& pages, QWidget& toolBar) : pages_(pages), toolBar_(toolBar)
    {
        // The filter sees events sent to the tab widget itself, not those of its children. Qt
        // drops the filter when this object is destroyed, so a test can keep it as a local
        // variable.
        pages.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const QString name = pages_.currentWidget()->objectName();
            const bool forPaper = toolBar_.isHidden();
            // The sheet and the paper state are compared together, so the same sheet gets a new
            // entry when the tool bar is hidden or shown again between drawings.
            if (runs_.empty() || runs_.back() != std::pair(name, forPaper)) {
                runs_.emplace_back(name, forPaper);
            }
        }
        // False lets the paint event go on to the tab widget, so recording does not change what is
        // drawn.
        return false;
    }
    // Runs drawn with the tool bar showing are left out: (Bike, screen), (Ruzne, paper), (Bike,
    // paper) gives Ruzne, Bike.
    std::vector<QString> forPaper() const
    {
        std::vector<QString> names;
        for (const auto& [name, paper] : runs_) {
            if (paper) {
                names.push_back(name);
            }
        }
        return names;
    }

private:
    QTabWidget& pages_;
    QWidget& toolBar_;
    std::vector<std::pair<QString, bool>> runs_;
};

// The window around the pages: a menu bar, the tool controls, a status bar
// and a few controls in the colours printing tells apart.
class FormPrinterTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        form = std::make_unique<QMainWindow>();
        auto* central = new QWidget;
        auto* column = new QVBoxLayout(central);
        toolBar = add<QGroupBox>(column, "GroupBoxToolBar");
        new QToolButton(toolBar);
        const char* toolNames[] = {"LabelPocetProgramovani", "CheckBoxProgHned", "LabelConnection",
                                   "LabelCongruence"};
        host.tools = {add<QLabel>(column, toolNames[0]), toolBar,
                      add<QCheckBox>(column, toolNames[1]), add<QLabel>(column, toolNames[2]),
                      add<QLabel>(column, toolNames[3])};
        // These controls cover the colour rules tested below: a label in the face colour loses its
        // fill, a red label keeps both fill and colour, and a yellow group box and a check box in
        // the face colour turn white.
        colour(add<QLabel>(column, "LabelFace"), clBtnFace, true);
        colour(add<QLabel>(column, "LabelOwnColour"), clRed, true);
        colour(add<QGroupBox>(column, "GroupBoxWhite"), clWhite, true);
        colour(add<QGroupBox>(column, "GroupBoxYellow"), clYellow, true);
        colour(add<QCheckBox>(column, "CheckBoxFace"), clBtnFace, false);
        editor = new TTab(central, 300, 120, 0);
        editor->setObjectName(QStringLiteral("TabEditor"));
        column->addWidget(editor);
        // The layout makes the page control a child of the form's central widget although the page
        // fixture owns it, which is why TearDown has to take it out again.
        column->addWidget(pageControl.get());

        form->setCentralWidget(central);
        form->menuBar()->addMenu(QStringLiteral("File"));
        form->statusBar()->showMessage(QStringLiteral("Ready"));
        form->resize(1024, 700);
        host.form = form.get();
        host.pages = pageControl.get();
        host.dispatcher = dispatcher.get();
        form->show();
        // Handles the events that showing the window has queued, so that layout and first drawing
        // do not get mixed up with what a test records.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The page control belongs to the page fixture.
        pageControl->setParent(nullptr);
        // Deleting the form deletes the children it still has. The page control must be out of it
        // by now, or its own smart pointer would delete it a second time.
        form.reset();
        PageTest::TearDown();
    }

    template <typename Widget> Widget* add(QVBoxLayout* column, const char* name)
    {
        auto* widget = new Widget;
        widget->setObjectName(QString::fromLatin1(name));
        column->addWidget(widget);
        return widget;
    }
    static void colour(QWidget* widget, TColor colour, bool filled)
    {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, QtColour(colour));
        // Setting a palette also sets WA_SetPalette on the widget, the attribute that look()
        // records as ownColour.
        widget->setPalette(palette);
        widget->setAutoFillBackground(filled);
    }
    // Searches the whole form, the pages included. The name must belong to a control of the given
    // type, since the result is returned as a reference.
    template <typename Widget = QWidget> Widget& named(const char* name)
    {
        auto* widget = form->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }

    FormLook look()
    {
        FormLook result;
        QList<QWidget*> controls = form->findChildren<QWidget*>();
        // findChildren leaves out the form itself, and preparing changes the form's background
        // too, so it is added by hand.
        controls.prepend(form.get());
        for (QWidget* control : controls) {
            // Qt's own parts of a control (scroll bar containers) follow the layout.
            if (control->objectName().startsWith(QLatin1String("qt_"))) {
                continue;
            }
            const auto* spinBox = qobject_cast<QAbstractSpinBox*>(control);
            const auto* mapEditor = qobject_cast<TTab*>(control);
            // isHidden tells whether the control itself was hidden, so a control that is out of
            // sight only because its page is not selected does not count as hidden.
            result.controls[control] =
                ControlLook{control->objectName(),
                            control->isHidden(),
                            control->autoFillBackground(),
                            control->palette().color(QPalette::Window).rgb(),
                            control->testAttribute(Qt::WA_SetPalette),
                            spinBox != nullptr ? int(spinBox->buttonSymbols()) : -1,
                            mapEditor != nullptr ? mapEditor->PrintMode : -1,
                            control->sizePolicy().retainSizeWhenHidden()};
        }
        for (int index = 0; index < pageControl->count(); ++index) {
            result.tabsVisible.push_back(pageControl->isTabVisible(index));
        }
        result.currentPage = pageControl->currentIndex();
        return result;
    }
    // Equal sizes together with a match for each earlier control mean that both looks hold the
    // same controls. A failed ASSERT leaves only this helper, and the calling test goes on.
    static void expectSameLook(const FormLook& before, const FormLook& after)
    {
        ASSERT_EQ(before.controls.size(), after.controls.size());
        for (const auto& [control, was] : before.controls) {
            ASSERT_EQ(after.controls.count(control), 1U);
            const ControlLook& is = after.controls.at(control);
            EXPECT_TRUE(was == is)
                << was.name.toStdString() << " hidden " << was.hidden << "/" << is.hidden
                << " filled " << was.filled << "/" << is.filled << " colour " << std::hex
                << was.colour << "/" << is.colour << " own " << was.ownColour << "/" << is.ownColour
                << " buttons " << was.buttons << "/" << is.buttons << " print mode "
                << was.printMode << "/" << is.printMode << " keeps room " << was.keepsRoom << "/"
                << is.keepsRoom;
        }
        EXPECT_EQ(before.tabsVisible, after.tabsVisible);
        EXPECT_EQ(before.currentPage, after.currentPage);
    }

    // The PDF's pages: the page objects, not the page tree.
    static int pdfPageCount(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // A file that cannot be opened gives -1, which differs from a count of zero pages and
            // fails the tests' expectations.
            return -1;
        }
        const QString text = QString::fromLatin1(file.readAll());
        // The lookahead refuses a letter after "Page", so "/Type /Page" counts and the page tree's
        // "/Type /Pages" does not.
        static const QRegularExpression PAGE_OBJECT(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
        return int(text.count(PAGE_OBJECT));
    }

    // Counts the page changes the window would see.
    void watchPageChanges()
    {
        // Call this after the test has chosen its starting page, or that choice is counted as
        // well.
        QObject::connect(pageControl.get(), &QTabWidget::currentChanged, [this] { ++pageChanges; });
    }

    std::unique_ptr<QMainWindow> form;
    FakeFormPrintHost host;
    // Built from the host before SetUp fills in the form and pages, so the printer has to read
    // them from the host when it is used. The host must stay declared above it.
    FormPrinter printer{host};
    QGroupBox* toolBar = nullptr;
    TTab* editor = nullptr;
    QTemporaryDir folder;
    int pageChanges = 0;
};

TEST_F(FormPrinterTest, PrintAllPrintsEachVisibleTabInOrderAndRestoresTheWindow)
{
    // Starts on the second visible tab, so a run that ended on the first or last sheet printed
    // would not pass for a restored page.
    pageControl->setCurrentIndex(PAGE_BIKE);
    // One tool is hidden beforehand, so restoring by simply showing the tools again would fail the
    // comparison.
    named("CheckBoxProgHned").hide();
    const FormLook before = look();
    watchPageChanges();
    PaintedSheets painted(*pageControl, *toolBar);
    const QString pdf = folder.filePath(QStringLiteral("all.pdf"));
    FakePrintDialogs dialogs(pdf.toStdString());

    EXPECT_TRUE(printer.PrintAll());

    // One PDF page for each entry of VISIBLE_SHEETS.
    EXPECT_EQ(pdfPageCount(pdf), 6);
    EXPECT_EQ(painted.forPaper(), VISIBLE_SHEETS);
    EXPECT_EQ(host.loads, 1);
    EXPECT_EQ(host.focused, 1);
    // The sheets are drawn one after another, yet a listener on currentChanged must hear nothing
    // of it.
    EXPECT_EQ(pageChanges, 0);
    expectSameLook(before, look());
}

TEST_F(FormPrinterTest, PrintPutsTheActivePageOnOneSheet)
{
    pageControl->setCurrentIndex(PAGE_ADVANCE);
    const FormLook before = look();
    PaintedSheets painted(*pageControl, *toolBar);
    const QString pdf = folder.filePath(QStringLiteral("one.pdf"));
    FakePrintDialogs dialogs(pdf.toStdString());

    EXPECT_TRUE(printer.Print());

    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_EQ(painted.forPaper(), std::vector<QString>{QStringLiteral("TabSheetAdvance")});
    // Printing the active page leaves host.loads at zero, where PrintAll raises it to one.
    EXPECT_EQ(host.loads, 0);
    expectSameLook(before, look());
}

// On paper every caption and control stands as the window draws it for
// paper, the selected tab and what lies below it too.
TEST_F(FormPrinterTest, EachSheetIsTheWindowAsItDrawsItselfForPaper)
{
    PrintedSheets printed(printer);
    for (const int page : {PAGE_MISC, PAGE_ADVANCE}) {
        pageControl->setCurrentIndex(page);
        printer.PrepareFormForPrint();
        // Hiding and showing controls only queues layout requests. They are delivered here so that
        // render() draws the form with its controls already moved into place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QImage own(form->size(), QImage::Format_RGB32);
        // A colour the form does not use makes an area that render() leaves unpainted stand out in
        // the comparison.
        own.fill(Qt::magenta);
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&own);
            form->render(&painter);
        }
        // Print prepares the form itself, so the window goes back to its normal state first.
        printer.RestoreFormAfterPrint();
        // Drops sheets captured earlier, so that the count below covers this one print.
        printed.images.clear();
        FakePrintDialogs dialogs(folder.filePath(QStringLiteral("page.pdf")).toStdString());

        ASSERT_TRUE(printer.Print());

        ASSERT_EQ(printed.images.size(), 1U);
        // QRect::bottom() is the last row inside the rectangle, so one is added: a menu bar 22
        // pixels high from row 0 has its bottom at 21, and the sheet starts at row 22. The menu
        // bar is not part of the paper.
        const int menuBottom = form->menuBar()->geometry().bottom() + 1;
        EXPECT_EQ(printed.images.front(),
                  own.copy(0, menuBottom, own.width(), own.height() - menuBottom))
            << "page " << page;
    }
}

TEST_F(FormPrinterTest, PreparingMakesThePaperLookAndRestoringUndoesItExactly)
{
    const FormLook before = look();
    printer.PrepareFormForPrint();

    const QColor white = QtColour(clWhite);
    for (QWidget* tool : host.tools) {
        EXPECT_TRUE(tool->isHidden()) << tool->objectName().toStdString();
    }
    EXPECT_EQ(form->palette().color(QPalette::Window), white);
    EXPECT_FALSE(named("LabelFace").autoFillBackground());
    EXPECT_TRUE(named("LabelOwnColour").autoFillBackground());
    EXPECT_EQ(named("LabelOwnColour").palette().color(QPalette::Window), QtColour(clRed));
    EXPECT_EQ(named("GroupBoxYellow").palette().color(QPalette::Window), white);
    EXPECT_EQ(named("CheckBoxFace").palette().color(QPalette::Window), white);
    EXPECT_EQ(named<QAbstractSpinBox>("EditLimiter").buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_EQ(editor->PrintMode, 1);
    const QList<QPushButton*> buttons = pageControl->findChildren<QPushButton*>();
    // Without at least one button the loop below would pass without checking anything.
    ASSERT_FALSE(buttons.isEmpty());
    for (QPushButton* button : buttons) {
        EXPECT_TRUE(button->isHidden()) << button->objectName().toStdString();
    }
    std::vector<QString> listed;
    for (int index = 0; index < printer.tabSheets().Count(); ++index) {
        listed.push_back(static_cast<QWidget*>(printer.tabSheets().Item(index))->objectName());
    }
    // While the form is prepared, the printer's list holds the sheets with visible tabs in tab
    // order. RestoreFormAfterPrint empties it.
    EXPECT_EQ(listed, VISIBLE_SHEETS);

    printer.RestoreFormAfterPrint();
    expectSameLook(before, look());
    EXPECT_EQ(printer.tabSheets().Count(), 0);
}

struct FailedPrint {
    const char* name;
    // The file chosen in the fake dialog, with no value standing for a cancelled dialog.
    std::optional<std::string> pdfPath;
    // The error boxes expected from Print and PrintAll together, so 2 means one for each call.
    std::size_t errorBoxes;
};

class FailedPrintTest : public FormPrinterTest,
                        public ::testing::WithParamInterface<FailedPrint> {};

TEST_P(FailedPrintTest, LeavesTheWindowAsItWas)
{
    const FailedPrint& failure = GetParam();
    pageControl->setCurrentIndex(PAGE_SERVO);
    const FormLook before = look();
    watchPageChanges();
    FakeMessageBoxes boxes;
    FakePrintDialogs dialogs;
    dialogs.pdfPath = failure.pdfPath;

    EXPECT_FALSE(printer.Print());
    EXPECT_FALSE(printer.PrintAll());

    EXPECT_EQ(dialogs.shown, 2);
    EXPECT_EQ(boxes.shown.size(), failure.errorBoxes);
    // PrintAll was called as well, so a job that is cancelled or cannot start must end before the
    // host is asked to load.
    EXPECT_EQ(host.loads, 0);
    EXPECT_EQ(pageChanges, 0);
    expectSameLook(before, look());
}

// The folder in the second path does not exist, so the output file cannot be created there. The
// last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(Printing, FailedPrintTest,
                         ::testing::Values(FailedPrint{"DialogCancelled", std::nullopt, 0},
                                           FailedPrint{"PrinterCannotStart",
                                                       "/nonexistent-folder/out.pdf", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
