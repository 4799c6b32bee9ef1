#pragma once

#include <array>

class QTabWidget;
class QWidget;

// What printing needs of the main window. The window implements it; tests
// use a fake.
class FormPrintHost {
public:
    virtual ~FormPrintHost() = default;

    // The window as it goes on paper (a QMainWindow's menu bar is left out).
    virtual QWidget& printedForm() = 0;
    // StatusBar1; null while the window has none.
    virtual QWidget* statusBar() = 0;
    // PageControl1, whose tabs Print All goes through.
    virtual QTabWidget& pageControl() = 0;
    // The controls that have no place on paper, in this order:
    // LabelPocetProgramovani, GroupBoxToolBar, CheckBoxProgHned,
    // LabelConnection, LabelCongruence. Null entries are skipped.
    virtual std::array<QWidget*, 5> toolControls() = 0;
    // Focus to CheckBoxProgHned, so that an edit being typed in commits.
    virtual void focusProgramAfterChange() = 0;
    // LoadPages (all): every page shows the image before it is printed.
    virtual void loadAllPages() = 0;
};
