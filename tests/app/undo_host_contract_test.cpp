#include "app/bars/main_menu.h"
#include "host_contract_fixture.h"
#include "link/device_session.h"
#include "link/session_codes.h"
#include "params/page_flags.h"
#include "params/settings_store.h"
#include "params/undo_ring.h"
#include "support/fake_undo_host.h"
#include "support/recording_file.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>
#include <QToolButton>
#include <utility>
#include <vector>

namespace {

using UndoRedo = std::pair<bool, bool>;

// The fake host the undo ring's own tests run on.
struct FakeWindow {
    explicit FakeWindow(HostContractTest& /*test*/) {}
    UndoHost& host() { return fake; }
    void checkProgramAfterChange(bool on) { fake.programAfterChangeChecked = on; }
    std::vector<UndoRedo> undoControls() const { return {{fake.undoEnabled, fake.redoEnabled}}; }
    void editShownValue() { loadsAtEdit = fake.pageLoads; }
    bool activePageShowsEdit() const { return fake.pageLoads > loadsAtEdit; }
    void showActive() {}
    bool programAfterChangeFocused() const { return fake.focusRequests > 0; }
    bool programOfChangesRequested() const { return fake.programRequests > 0; }
    void forgetSavedSettings() { savesBefore = fake.settingsSaves; }
    bool settingsSaved() const { return fake.settingsSaves > savesBefore; }
    void startRecording() {}
    int pcImagesLogged() { return static_cast<int>(fake.recorded.size()); }
    bool connect() { return true; }

    FakeUndoHost fake;
    int loadsAtEdit = 0;
    int savesBefore = 0;
};

// The main window's own host, over its page dispatcher, tool bar, menu,
// session, recorder and settings.
struct RealWindow : DrivenWindow {
    using DrivenWindow::DrivenWindow;
    UndoHost& host() { return window.undoHost(); }
    void checkProgramAfterChange(bool on) { window.toolBar().CheckBoxProgHned->setChecked(on); }
    // The tool bar's pair and the menu's pair.
    std::vector<UndoRedo> undoControls() const
    {
        const MainToolBar& tools = window.toolBar();
        const MainMenu& menu = window.mainMenu();
        return {{tools.SpeedButtonZpet->isEnabled(), tools.SpeedButtonZnovu->isEnabled()},
                {menu.MenuZpet->isEnabled(), menu.MenuZnovu->isEnabled()}};
    }
    bool programOfChangesRequested()
    {
        return window.session().pendingRequest() == SESSION_PROGRAM_CHANGED;
    }
    static std::filesystem::path settingsFile()
    {
        return SettingsFiles::InitSettingsPaths().applicationIniPath();
    }
    // Shown first: the window holds its settings back until its first frame.
    void forgetSavedSettings()
    {
        showActive();
        QTest::qWait(0);
        std::filesystem::remove(settingsFile());
    }
    bool settingsSaved() const { return std::filesystem::exists(settingsFile()); }
    void startRecording() { window.recorder().StartRecord(recording); }
    // The PC images in the recording besides the one it starts with.
    int pcImagesLogged()
    {
        window.recorder().StopPlayRecord();
        const IgnLog log = RecordingIn(recording);
        int images = 0;
        for (int i = 0; i < log.recordCount(); ++i) {
            images += RecordAt(log, i).type == LOG_PC_IMAGE ? 1 : 0;
        }
        return images - 1;
    }

    std::filesystem::path recording = folder / "undo.ignlog";
};

// What the undo ring relies on of any window: a page it shows becomes the
// active page and is loaded, the undo controls follow the ring, "program
// after change" reads the box the user sees and takes the focus, the
// settings are saved, a snapshot reaches a running recording, and a
// program of the changes is requested of the session.
template <class Window> class UndoHostContract : public HostContractTest {
};

using Windows = ::testing::Types<FakeWindow, RealWindow>;
TYPED_TEST_SUITE(UndoHostContract, Windows);

TYPED_TEST(UndoHostContract, ShowsPagesAndFollowsTheUndoControls)
{
    TypeParam window(*this);
    UndoHost& host = window.host();

    for (const int page : {PAGE_ADVANCE, PAGE_BIKE}) {
        host.showPage(page);
        EXPECT_EQ(host.activePageIndex(), page);
    }
    host.showPage(PAGE_MISC);
    window.editShownValue();
    host.loadActivePage();
    EXPECT_TRUE(window.activePageShowsEdit());

    for (const UndoRedo& enabled : {UndoRedo{true, false}, UndoRedo{false, true}}) {
        host.setUndoControls(enabled.first, enabled.second);
        for (const UndoRedo& shown : window.undoControls()) {
            EXPECT_EQ(shown, enabled);
        }
    }
    for (const bool on : {true, false}) {
        window.checkProgramAfterChange(on);
        EXPECT_EQ(host.programAfterChange(), on);
    }
    window.showActive();
    ASSERT_FALSE(window.programAfterChangeFocused()) << "the focus starts elsewhere";
    host.focusProgramAfterChange();
    EXPECT_TRUE(window.programAfterChangeFocused());
}

TYPED_TEST(UndoHostContract, SavesRecordsAndAsksForTheProgram)
{
    TypeParam window(*this);
    UndoHost& host = window.host();

    window.forgetSavedSettings();
    host.saveSettings();
    EXPECT_TRUE(window.settingsSaved());

    window.startRecording();
    window.editShownValue();
    host.recordPcImage(ParamImage{});
    EXPECT_EQ(window.pcImagesLogged(), 1);

    // Changed bytes are programmed into the unit connected.
    ASSERT_TRUE(window.connect());
    host.requestProgramChanged();
    EXPECT_TRUE(window.programOfChangesRequested());
}

} // namespace
