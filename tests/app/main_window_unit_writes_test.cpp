// The unit gets only what the tuner asked for it: a change made with no unit
// connected, or for a unit that is gone, waits for the tuner's next
// programming; and a write that would change the unit's bike asks first.
#include "app/window/main_window.h"

#include "app/pages/page_dispatcher.h"
#include "link/device_session.h"
#include "params/page_flags.h"
#include "params/param_fields.h"
#include "params/settings_store.h"
#include "support/fake_message_boxes.h"
#include "support/valid_image.h"
#include "unit_window_fixture.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

namespace {

constexpr int LIMITER = 172;
constexpr int BIKE = 140;

class UnitWrites : public UnitWindowTest {
protected:
    // Settings of a window that has read or opened a set before: Program
    // is not refused as for a new installation.
    static void notANewInstallation()
    {
        std::ofstream(SettingsFiles::InitSettingsPaths().applicationIniPath())
            << "[FORM_HLAV]\nNEWINSTAL=0\n";
    }

    // A unit holding a set of bike `bike` with Limiter 10000.
    void unitHoldsBike(int bike)
    {
        ParamImage set = PageStableImage(7);
        SetFieldRaw(set, field::BikeCode, 0, bike);
        set.Adrb(LIMITER) = 100;
        setUnitImage(set);
        setUnitBike(bike);
    }

    static void typeLimiter(MainWindow& window, const char* rpm)
    {
        window.PageControl1().setCurrentIndex(PAGE_MISC);
        auto& limiter = *window.findChild<QSpinBox*>(QStringLiteral("EditLimiter"));
        limiter.setFocus();
        limiter.selectAll();
        QTest::keyClicks(&limiter, QString::fromLatin1(rpm));
        QTest::keyClick(&limiter, Qt::Key_Return);
    }

    static QString resultText(const MainWindow& window)
    {
        return window.findChild<QLabel*>(QStringLiteral("LabelResult"))->text();
    }

    static void finishProgramming(WindowDriver& driver, MainWindow& window)
    {
        ASSERT_TRUE(driver.finishRequest());
        ASSERT_TRUE(driver.tickUntil([&] { return window.session().savingCountdown() == 0; }, 200));
    }

    FakeMessageBoxes boxes;
};

// With "Programming after change" a Limiter typed offline waits: the unit
// that connects, of another bike, gets no write frame and keeps its bytes;
// F9 then writes the change after the bike question.
TEST_F(UnitWrites, AChangeMadeOfflineReachesAUnitOnlyByTheNextProgram)
{
    notANewInstallation();
    unitHoldsBike(38);
    const ParamImage unitSet = unitImage();
    MainWindow window(services());
    WindowDriver driver(window, clock);
    ShowActiveAtDefaultSize(window);
    window.toolBar().CheckBoxProgHned->setChecked(true);
    typeLimiter(window, "9000");
    ASSERT_EQ(window.paramState().image.Adrb(LIMITER), 90);

    ASSERT_TRUE(driver.connect());
    for (int i = 0; i < 20; ++i) {
        driver.tick();
    }
    EXPECT_EQ(writesHeard(), 0);
    EXPECT_EQ(unitImage(), unitSet);
    EXPECT_TRUE(window.paramState().changedMarks.test(LIMITER)) << "the change stays marked";

    boxes.answers = {platform::MessageResult::Ok};
    QTest::keyClick(&window, Qt::Key_F9);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Warning");
    finishProgramming(driver, window);
    EXPECT_EQ(unitImage(), window.paramState().image);
    EXPECT_EQ(unitImage().Adrb(LIMITER), 90);
}

// A unit of another version is refused a Program, and a change made with
// "Programming after change" does not reach it either.
TEST_F(UnitWrites, AUnitOfAnotherVersionTakesNoChange)
{
    unit->withUnit([](UnitSimulator& u) { u.setVersion(95, 0); });
    const ParamImage unitSet = unitImage();
    MainWindow window(services());
    WindowDriver driver(window, clock);
    ShowActiveAtDefaultSize(window);
    window.toolBar().CheckBoxProgHned->setChecked(true);
    ASSERT_TRUE(driver.tickUntil([&] { return !boxes.shown.empty(); }, 300));
    typeLimiter(window, "9000");
    for (int i = 0; i < 20; ++i) {
        driver.tick();
    }
    EXPECT_EQ(writesHeard(), 0);
    EXPECT_EQ(unitImage(), unitSet);
}

// Undo past a Read brings back the set of another bike; with "Programming
// after change" it is written only once the tuner has said OK to the bike
// question. Cancel writes nothing and the comparison says so.
TEST_F(UnitWrites, UndoThatWouldChangeTheUnitsBikeAsksFirst)
{
    for (const platform::MessageResult answer :
         {platform::MessageResult::Cancel, platform::MessageResult::Ok}) {
        SCOPED_TRACE(answer == platform::MessageResult::Ok ? "OK" : "Cancel");
        // A first start each time: the defaults, bike 20.
        std::filesystem::remove(SettingsFiles::InitSettingsPaths().defaultIniPath());
        unitHoldsBike(38);
        MainWindow window(services());
        WindowDriver driver(window, clock);
        ShowActiveAtDefaultSize(window);
        ASSERT_NE(window.paramState().image.Adrb(BIKE), 38);
        ASSERT_TRUE(driver.connect());
        window.toolBar().CheckBoxProgHned->setChecked(true);
        QTest::keyClick(&window, Qt::Key_F7);
        ASSERT_TRUE(driver.finishRequest());
        typeLimiter(window, "9000");
        finishProgramming(driver, window);
        const int writes = writesHeard();

        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        finishProgramming(driver, window);
        EXPECT_TRUE(boxes.shown.empty()) << "the Limiter alone keeps the bike";
        EXPECT_GT(writesHeard(), writes);

        const int writesBefore = writesHeard();
        boxes.answers = {answer};
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].caption, "Warning");
        EXPECT_EQ(boxes.shown[0].defaultButton, platform::MessageResult::Cancel);
        EXPECT_NE(window.paramState().image.Adrb(BIKE), 38) << "the set is undone";
        finishProgramming(driver, window);
        if (answer == platform::MessageResult::Cancel) {
            EXPECT_EQ(writesHeard(), writesBefore);
            EXPECT_EQ(unitImage().Adrb(BIKE), 38);
            EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("LabelCongruence"))->text(),
                      "Unit and PC settings are different");
        } else {
            EXPECT_EQ(unitImage(), window.paramState().image);
            QTest::keyClick(&window, Qt::Key_F8);
            ASSERT_TRUE(driver.finishRequest());
            EXPECT_EQ(resultText(window), "Verify: OK");
        }
        boxes.shown.clear();
    }
}

} // namespace
