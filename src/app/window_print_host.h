#pragma once

#include "app/form_print_host.h"

struct WindowParts;

// What printing needs of the main window: the window itself as it goes on
// paper, its page control and the controls left off the paper.
class WindowPrintHost : public FormPrintHost {
public:
    // `form`: the window printed.
    WindowPrintHost(WindowParts& parts, QWidget& form) : parts_(parts), form_(form) {}

    QWidget& printedForm() override { return form_; }
    QWidget* statusBar() override;
    QTabWidget& pageControl() override;
    std::array<QWidget*, 5> toolControls() override;
    void focusProgramAfterChange() override;
    void loadAllPages() override;

private:
    WindowParts& parts_;
    QWidget& form_;
};
