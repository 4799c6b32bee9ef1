/*
 * Tells printing which widgets to treat specially and passes its focus and page-loading requests
 * to the tool bar and the page dispatcher.
 */
#include "app/window/window_print_host.h"

#include "app/bars/main_status_bar.h"
#include "app/bars/main_tool_bar.h"
#include "app/pages/page_dispatcher.h"
#include "app/widgets/named_child.h"

#include <QCheckBox>
#include <QWidget>

QWidget* WindowPrintHost::statusBar()
{
    return &statusBar_;
}

std::array<QWidget*, 5> WindowPrintHost::toolControls()
{
    // Controls are looked up by name at each call, so these names must match those in the layout.
    const auto named = [this](const char* name) { return &NamedChild(form_, name); };
    // The tool bar stands where the form had its tool-bar group box.
    return {named("LabelPocetProgramovani"), named("ToolBar1"), tools_.CheckBoxProgHned,
            named("LabelConnection"), named("LabelCongruence")};
}

void WindowPrintHost::focusProgramAfterChange()
{
    tools_.focusProgramAfterChange();
}

void WindowPrintHost::loadAllPages()
{
    pages_.LoadPages(true);
}
