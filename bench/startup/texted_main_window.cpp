// The second yardstick for the program's start-up: a Qt main window of the
// same size that carries texts as a set-up tool does, a menu bar of 6
// menus, a tool bar of 10 actions and 6 tabs of 40 labelled controls,
// shown and left to its event loop.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>

namespace {

constexpr int MENUS = 6;
constexpr int ITEMS_PER_MENU = 8;
constexpr int TOOL_ACTIONS = 10;
constexpr int TABS = 6;
constexpr int CONTROLS_PER_TAB = 40;
// Counts pairs of label and control, so the grid is four columns wide and the 40 controls of a tab
// fill 20 rows.
constexpr int COLUMNS = 2;

// The remainder of index by 3 picks the kind, so a page of 40 gets 14 spin boxes, 13 check boxes
// and 13 combo boxes. The parent owns the result.
QWidget* labelledControl(int tab, int index, QWidget* parent)
{
    const QString name = QStringLiteral("Setting %1.%2").arg(tab + 1).arg(index + 1);
    switch (index % 3) {
    case 0: {
        auto* box = new QSpinBox(parent);
        box->setRange(0, 1000);
        box->setSuffix(QStringLiteral(" rpm"));
        return box;
    }
    case 1:
        return new QCheckBox(name, parent);
    default: {
        auto* combo = new QComboBox(parent);
        combo->addItems({QStringLiteral("Off"), QStringLiteral("On"), QStringLiteral("Auto")});
        return combo;
    }
    }
}

// Returns the page without a parent; the caller must hand it to an owner, as main does through
// addTab.
QWidget* page(int tab)
{
    auto* widget = new QWidget;
    auto* grid = new QGridLayout(widget);
    for (int index = 0; index < CONTROLS_PER_TAB; ++index) {
        const int row = index / COLUMNS;
        // Evaluated left to right as (index % COLUMNS) * 2: index 5 gives row 2 and column 2 for
        // the label, with its control in column 3.
        const int column = index % COLUMNS * 2;
        grid->addWidget(
            new QLabel(QStringLiteral("Parameter %1 of page %2:").arg(index + 1).arg(tab + 1),
                       widget),
            row, column);
        grid->addWidget(labelledControl(tab, index, widget), row, column + 1);
    }
    return widget;
}

} // namespace

int main(int argc, char* argv[])
{
    // Must exist before any widget is made, and as the first local it outlives the window.
    QApplication application(argc, argv);
    QMainWindow window;
    for (int menu = 0; menu < MENUS; ++menu) {
        QMenu* items = window.menuBar()->addMenu(QStringLiteral("&Menu %1").arg(menu + 1));
        for (int item = 0; item < ITEMS_PER_MENU; ++item) {
            items->addAction(QStringLiteral("Command %1 of menu %2").arg(item + 1).arg(menu + 1));
        }
    }
    QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
    for (int action = 0; action < TOOL_ACTIONS; ++action) {
        tools->addAction(QStringLiteral("Tool %1").arg(action + 1));
    }
    auto* tabs = new QTabWidget;
    for (int tab = 0; tab < TABS; ++tab) {
        // All six pages are built before the window is shown, though only the current one is
        // visible.
        tabs->addTab(page(tab), QStringLiteral("Page %1").arg(tab + 1));
    }
    // The window takes ownership of the tabs, and with them the pages.
    window.setCentralWidget(tabs);
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}
