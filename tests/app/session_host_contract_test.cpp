#include "app/main_window.h"
#include "app/message_table.h"
#include "common/message_ids.h"
#include "link/device_session_host.h"
#include "link/session_bench.h"
#include "params/undo_ring.h"
#include "window_fixture.h"

#include <QLabel>
#include <QProgressBar>
#include <string>

namespace {

// What the gauge shows.
struct GaugeShown {
    int position = 0;
    bool visible = false;
    bool operator==(const GaugeShown&) const = default;
};

// The fake host the device session's own tests run on.
struct FakeWindow {
    explicit FakeWindow(const WindowServices& services) : fake(*services.clock) {}
    DeviceSessionHost& host() { return fake; }
    std::string comLabel() const { return fake.comLabels.empty() ? "" : fake.comLabels.back(); }
    GaugeShown gauge() const { return {fake.gauge.position, fake.gauge.visible}; }
    bool newInstallation() const { return fake.newInstallation; }
    void editImage() {}
    bool changeRecorded() const { return fake.recordedChanges > 0; }
    RecordingSessionHost fake;
};

// The main window's own host, over its status row, undo ring and settings.
struct RealWindow {
    explicit RealWindow(const WindowServices& services) : window(services) {}
    DeviceSessionHost& host() { return window.sessionHost(); }
    std::string comLabel() const { return control<QLabel>("LabelCom").text().toStdString(); }
    GaugeShown gauge() const
    {
        const auto& bar = control<QProgressBar>("CGaugeProgram");
        return {bar.value(), !bar.isHidden()};
    }
    bool newInstallation() const { return window.newInstallation(); }
    // A change to the image, as a read from the unit leaves it.
    void editImage() { ++window.paramState().image.bytes[PARAM_BYTE]; }
    bool changeRecorded() { return window.undoRing().canUndo(); }

    template <class Widget> const Widget& control(const char* name) const
    {
        return *window.findChild<Widget*>(QString::fromLatin1(name));
    }
    static constexpr int PARAM_BYTE = 178;
    MainWindow window;
};

// What the device session relies on of any window: the COM label and the
// gauge show what it sets, a numbered message has its text, a first read
// ends a new installation and is recorded, and offline nothing plays or
// runs in service mode.
template <class Window> class SessionHostContract : public WindowTest {
};

using Windows = ::testing::Types<FakeWindow, RealWindow>;
TYPED_TEST_SUITE(SessionHostContract, Windows);

TYPED_TEST(SessionHostContract, ShowsWhatTheSessionSetsAndTakesItsImage)
{
    TypeParam window(this->services());
    DeviceSessionHost& host = window.host();

    host.setComLabel("COM3");
    EXPECT_EQ(window.comLabel(), "COM3");
    host.setProgressGauge({40, clRed, true});
    EXPECT_EQ(window.gauge(), (GaugeShown{40, true}));
    EXPECT_FALSE(host.messageText(MSG_ATTENTION).empty());

    ASSERT_TRUE(window.newInstallation()) << "a first start";
    host.endNewInstallation();
    EXPECT_FALSE(window.newInstallation());
    window.editImage();
    host.recordParamChange();
    EXPECT_TRUE(window.changeRecorded());

    EXPECT_FALSE(host.playbackLive());
    EXPECT_FALSE(host.serviceMode());
}

} // namespace
