#include "host_contract_fixture.h"
#include "link/recorder_host.h"
#include "params/page_flags.h"
#include "support/fake_recorder_host.h"

#include <QToolButton>
#include <set>

namespace {

// The fake host the recorder's own tests run on, offline until the test
// connects it, with a recorder of its own.
struct FakeWindow {
    explicit FakeWindow(HostContractTest& test) : folder(test.workFolder()) { rig.host.port = 0; }
    RecorderHost& host() { return rig.host; }
    bool connect()
    {
        rig.host.port = HostContractTest::UNIT_PORT;
        rig.host.connection = "COM4 connected";
        return true;
    }
    void editShownValue() { marks = {rig.host.pageLoads, rig.host.allPageLoads}; }
    bool activePageShowsEdit() const { return rig.host.pageLoads > marks.first; }
    bool otherPagesShowEdit() const { return rig.host.allPageLoads > marks.second; }
    void spoilLivePanel() { spoiltAt = rig.host.shownFrames.size(); }
    bool livePanelRedrawn() const { return rig.host.shownFrames.size() > spoiltAt; }
    void startRecording() { rig.recorder.StartRecord(folder / "contract.ignlog"); }
    bool playerShowsRecording() const { return rig.host.playerChanges > 0; }

    RecorderRig rig;
    std::filesystem::path folder;
    std::pair<int, int> marks;
    std::size_t spoiltAt = 0;
};

// The main window's own host, over its real pages, map editors, live panel
// and player panel.
struct RealWindow : DrivenWindow {
    using DrivenWindow::DrivenWindow;
    RecorderHost& host() { return window.recorderHost(); }
    bool otherPagesShowEdit() const { return activePageShowsEdit(); }
    void startRecording() { window.recorder().StartRecord(folder / "contract.ignlog"); }
    bool playerShowsRecording() const
    {
        return NamedChild<QToolButton>(window, "SpeedButtonPlay4").isEnabled();
    }
};

// What the recorder and player rely on of any window: the view it reports
// is the view it shows, a replayed view and a replayed image are shown, the
// live panel and the player panel follow when told, and the version, the
// connection and the screens are described.
template <class Window> class RecorderHostContract : public HostContractTest {
};

using Windows = ::testing::Types<FakeWindow, RealWindow>;
TYPED_TEST_SUITE(RecorderHostContract, Windows);

TYPED_TEST(RecorderHostContract, ReportsItsMapEditorsAndShowsAReplayedView)
{
    TypeParam window(*this);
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

TYPED_TEST(RecorderHostContract, ShowsAReplayedImageAndFollowsWhenTold)
{
    TypeParam window(*this);
    RecorderHost& host = window.host();

    host.showPage(PAGE_MISC);
    window.editShownValue();
    host.loadActivePage();
    EXPECT_TRUE(window.activePageShowsEdit());
    host.showPage(PAGE_ADVANCE);
    window.editShownValue();
    host.loadAllPages();
    EXPECT_TRUE(window.otherPagesShowEdit());

    window.spoilLivePanel();
    host.updateMonitor();
    EXPECT_TRUE(window.livePanelRedrawn());

    window.startRecording();
    host.playerChanged();
    EXPECT_TRUE(window.playerShowsRecording());
}

TYPED_TEST(RecorderHostContract, DescribesTheVersionTheScreensAndTheConnection)
{
    TypeParam window(*this);
    RecorderHost& host = window.host();

    EXPECT_NE(host.versionText().find("COMPILE="), std::string::npos) << host.versionText();
    const ScreenBox first = host.screens()[0];
    EXPECT_GT(first.width, 0);
    EXPECT_GT(first.height, 0);
    EXPECT_EQ(host.connectedPort(), 0);
    const std::string offline = host.connectionText();

    ASSERT_TRUE(window.connect());
    EXPECT_EQ(host.connectedPort(), HostContractTest::UNIT_PORT);
    EXPECT_NE(host.connectionText(), offline);
}

} // namespace
