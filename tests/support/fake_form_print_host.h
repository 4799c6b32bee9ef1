#pragma once

#include "app/pages/page_dispatcher.h"
#include "app/printing/form_print_host.h"

#include <QMainWindow>
#include <QStatusBar>
#include <array>

// A form the test builds, as printing sees it: its status bar, its page
// control over the test's dispatcher and the tool controls it names; the
// focus requests and page loads counted.
class FakeFormPrintHost : public FormPrintHost {
public:
    QWidget& printedForm() override { return *form; }
    QWidget* statusBar() override { return form->statusBar(); }
    QTabWidget& pageControl() override { return *pages; }
    std::array<QWidget*, 5> toolControls() override { return tools; }
    void focusProgramAfterChange() override { ++focused; }
    void loadAllPages() override
    {
        ++loads;
        dispatcher->LoadPages(true);
    }

    QMainWindow* form = nullptr;
    QTabWidget* pages = nullptr;
    PageDispatcher* dispatcher = nullptr;
    std::array<QWidget*, 5> tools{};
    int focused = 0;
    int loads = 0;
};
