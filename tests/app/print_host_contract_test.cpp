#include "app/pages/page_dispatcher.h"
#include "app/pages/param_spin_box.h"
#include "app/printing/form_print_host.h"
#include "host_contract_fixture.h"
#include "params/param_defaults.h"
#include "support/fake_form_print_host.h"
#include "support/fake_page_host.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

namespace {

// The controls printing leaves off the paper, in the host's order; the
// second is the tool bar, whose name depends on the form.
constexpr std::array<const char*, 5> TOOL_CONTROLS = {
    "LabelPocetProgramovani", nullptr, "CheckBoxProgHned", "LabelConnection", "LabelCongruence"};

// The fake host the printer's own tests run on, over a form holding the
// pages and the tool controls.
struct FakeWindow {
    explicit FakeWindow(HostContractTest& test) : dispatcher(state, pages, test.tickClock())
    {
        SetDefaultParams(state, PAGE_ALL);
        auto* central = new QWidget;
        auto* column = new QVBoxLayout(central);
        auto* pageControl = new QTabWidget;
        column->addWidget(pageControl);
        dispatcher.BuildPageControl(*pageControl);
        dispatcher.InitParameterPages();
        dispatcher.LoadPages(true);
        for (std::size_t i = 0; i < TOOL_CONTROLS.size(); ++i) {
            auto* control = new QLabel;
            control->setObjectName(
                QString::fromLatin1(TOOL_CONTROLS[i] ? TOOL_CONTROLS[i] : "Tools"));
            column->addWidget(control);
            fake.tools[i] = control;
        }
        form.setCentralWidget(central);
        form.statusBar();
        fake.form = &form;
        fake.pages = pageControl;
        fake.dispatcher = &dispatcher;
    }
    FormPrintHost& host() { return fake; }
    ParamState& image() { return state; }
    void showActive() {}
    bool programAfterChangeFocused() const { return fake.focused > 0; }

    ParamState state;
    FakePageHost pages;
    PageDispatcher dispatcher;
    QMainWindow form;
    FakeFormPrintHost fake;
};

// The main window's own host.
struct RealWindow : DrivenWindow {
    using DrivenWindow::DrivenWindow;
    FormPrintHost& host() { return window.printHost(); }
    ParamState& image() { return window.paramState(); }
};

// What printing relies on of any window: the status bar, the page control
// with every sheet and the tool controls are on the form printed, loading
// all pages shows the image on them, and "program after change" takes the
// focus, so that an edit being typed in commits.
template <class Window> class PrintHostContract : public HostContractTest {
};

using Windows = ::testing::Types<FakeWindow, RealWindow>;
TYPED_TEST_SUITE(PrintHostContract, Windows);

TYPED_TEST(PrintHostContract, HandsOverTheFormWithItsPagesAndToolControls)
{
    TypeParam window(*this);
    FormPrintHost& host = window.host();
    QWidget& form = host.printedForm();

    ASSERT_NE(host.statusBar(), nullptr);
    EXPECT_TRUE(form.isAncestorOf(host.statusBar()));
    EXPECT_TRUE(form.isAncestorOf(&host.pageControl()));
    EXPECT_EQ(host.pageControl().count(), PAGE_COUNT);
    const std::array<QWidget*, 5> tools = host.toolControls();
    for (std::size_t i = 0; i < tools.size(); ++i) {
        ASSERT_NE(tools[i], nullptr) << i;
        EXPECT_TRUE(form.isAncestorOf(tools[i])) << i;
        if (TOOL_CONTROLS[i] != nullptr) {
            EXPECT_EQ(tools[i]->objectName(), QString::fromLatin1(TOOL_CONTROLS[i]));
        }
    }

    auto& retard = NamedChild<ParamSpinBox>(host.pageControl(), "EditRetard");
    const int shown = retard.value() == 12 ? 13 : 12;
    window.image().image.Adrb(DrivenWindow::RETARD_BYTE) = static_cast<std::uint8_t>(shown);
    host.loadAllPages();
    EXPECT_EQ(retard.value(), shown);

    window.showActive();
    ASSERT_FALSE(window.programAfterChangeFocused()) << "the focus starts elsewhere";
    host.focusProgramAfterChange();
    EXPECT_TRUE(window.programAfterChangeFocused());
}

} // namespace
