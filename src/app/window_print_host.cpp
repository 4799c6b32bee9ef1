/*
 * Gives printing access to the status bar, page control and tool controls, and passes page loading
 * and focus requests on to the parts that handle them.
 */
#include "app/window_print_host.h"

#include "app/main_status_bar.h"
#include "app/named_child.h"
#include "app/pages/page_dispatcher.h"
#include "app/window_parts.h"

#include <QCheckBox>
#include <QWidget>

QWidget* WindowPrintHost::statusBar()
{
    return parts_.statusBar;
}

QTabWidget& WindowPrintHost::pageControl()
{
    return *parts_.pageControl;
}

std::array<QWidget*, 5> WindowPrintHost::toolControls()
{
    // The strings have to stay in step with the names of the form's children; renaming a widget
    // means changing it here too.
    const auto named = [this](const char* name) { return &NamedChild(form_, name); };
    // The tool bar stands where the form had its tool-bar group box.
    return {named("LabelPocetProgramovani"), named("ToolBar1"), parts_.tools.CheckBoxProgHned,
            named("LabelConnection"), named("LabelCongruence")};
}

void WindowPrintHost::focusProgramAfterChange()
{
    parts_.tools.focusProgramAfterChange();
}

void WindowPrintHost::loadAllPages()
{
    // True asks for all the pages, where other hosts pass false to load just the active one.
    parts_.pages->LoadPages(true);
}
