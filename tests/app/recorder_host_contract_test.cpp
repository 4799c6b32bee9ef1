#include "app/main_window.h"

#include "link/recorder_host.h"
#include "params/page_flags.h"
#include "support/fake_recorder_host.h"
#include "window_fixture.h"

#include <memory>
#include <set>

namespace {

// The fake host the recorder's own tests run on.
struct FakeWindow {
    explicit FakeWindow(const WindowServices& /*services*/) {}
    RecorderHost& host() { return fake; }
    FakeRecorderHost fake;
};

// The main window's own host, over its real pages and map editors.
struct RealWindow {
    explicit RealWindow(const WindowServices& services) : window(services) {}
    RecorderHost& host() { return window.recorderHost(); }
    MainWindow window;
};

// What the recorder and player rely on of any window: the view it reports
// is the view it shows, and a replayed view is shown.
template <class Window> class RecorderHostContract : public WindowTest {
};

using Windows = ::testing::Types<FakeWindow, RealWindow>;
TYPED_TEST_SUITE(RecorderHostContract, Windows);

TYPED_TEST(RecorderHostContract, ReportsItsMapEditorsAndShowsAReplayedView)
{
    TypeParam window(this->services());
    RecorderHost& host = window.host();

    ASSERT_GT(host.mapEditorCount(), 0);
    std::set<int> tags;
    for (int e = 0; e < host.mapEditorCount(); ++e) {
        EXPECT_TRUE(tags.insert(host.mapEditorOwnerTag(e)).second) << "one editor per owner tag";
        EXPECT_GE(host.mapEditorSheet(e), 0);
    }
    // The Advance maps (owner tag 0) have a second sheet.
    int advance = 0;
    while (advance < host.mapEditorCount() && host.mapEditorOwnerTag(advance) != 0) {
        ++advance;
    }
    ASSERT_LT(advance, host.mapEditorCount());
    host.selectMapEditorSheet(advance, 1);
    EXPECT_EQ(host.mapEditorSheet(advance), 1);
    host.selectMapEditorSheet(advance, 0);
    EXPECT_EQ(host.mapEditorSheet(advance), 0);

    host.showPage(PAGE_ADVANCE);
    EXPECT_EQ(host.activePageIndex(), PAGE_ADVANCE);
}

} // namespace
