#pragma once

#include "app/pages/page_dispatcher.h"
#include "app/pages/param_spin_box.h"
#include "app/qt_app_fixture.h"
#include "params/param_codes.h"
#include "params/param_defaults.h"
#include "support/fake_page_host.h"

#include <QLineEdit>
#include <QTabWidget>
#include <memory>

// The ten pages built into a page control over a defaulted image (bike 20),
// created and loaded as at start.
class PageTest : public QtAppTest {
protected:
    void SetUp() override
    {
        QtAppTest::SetUp();
        state.image.Adrb(140) = 20;
        SetDefaultParams(state, PAGE_ALL);
        dispatcher = std::make_unique<PageDispatcher>(state, host, clock);
        pageControl = std::make_unique<QTabWidget>();
        pageControl->setObjectName(QStringLiteral("PageControl1"));
        dispatcher->BuildPageControl(*pageControl);
        dispatcher->InitParameterPages();
        dispatcher->LoadPages(true);
    }
    void TearDown() override
    {
        pageControl.reset();
        dispatcher.reset();
        QtAppTest::TearDown();
    }

    // Brings `page` to the front, which loads it when it was not there.
    void showPage(int page) { pageControl->setCurrentIndex(page); }

    template <typename Widget = QWidget> Widget& control(const char* name) const
    {
        auto* widget = pageControl->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    ParamSpinBox& spin(const char* name) const { return control<ParamSpinBox>(name); }
    // Puts `text` into the box's edit as typing would.
    static void typeInto(ParamSpinBox& box, const QString& text)
    {
        box.findChild<QLineEdit*>()->setText(text);
    }
    std::uint8_t& byte(int address) { return state.image.Adrb(address); }

    ParamState state;
    FakePageHost host;
    TickClock clock;
    std::unique_ptr<PageDispatcher> dispatcher;
    std::unique_ptr<QTabWidget> pageControl;
};
