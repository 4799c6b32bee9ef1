#pragma once

#include "app/printing/form_print_host.h"

class MainStatusBar;
struct MainToolBar;
class PageDispatcher;

// What printing needs of the main window: the window itself as it goes on
// paper, its page control and the controls left off the paper.
class WindowPrintHost : public FormPrintHost {
public:
    // `form`: the window printed, with its page control, status bar and tool bar.
    WindowPrintHost(QWidget& form, QTabWidget& pageControl, MainStatusBar& statusBar,
                    const MainToolBar& tools, PageDispatcher& pages)
        : form_(form), pageControl_(pageControl), statusBar_(statusBar), tools_(tools),
          pages_(pages)
    {
    }

    QWidget& printedForm() override { return form_; }
    QWidget* statusBar() override;
    QTabWidget& pageControl() override { return pageControl_; }
    std::array<QWidget*, 5> toolControls() override;
    void focusProgramAfterChange() override;
    void loadAllPages() override;

private:
    QWidget& form_;
    QTabWidget& pageControl_;
    MainStatusBar& statusBar_;
    const MainToolBar& tools_;
    PageDispatcher& pages_;
};
