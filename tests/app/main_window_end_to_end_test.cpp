/*
 * Plays one complete session through the main window's own buttons, menu items and keys, against a
 * simulated unit behind a pseudo-terminal. The unit's image enters the window by a read, gives way
 * to a file's image, goes back to the unit by programming and ends in a second file. What the
 * first window leaves behind, above all in the shared settings folder, must give the second window
 * its language, file and image.
 */
#include "app/window/main_window.h"

#include "link/device_session.h"
#include "link/system_serial_ports.h"
#include "params/param_fields.h"
#include "params/param_file_reader.h"
#include "params/param_file_writer.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_message_boxes.h"
#include "support/unit_on_pseudo_terminal.h"
#include "support/valid_image.h"
#include "window_driver.h"
#include "window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <fstream>

namespace {

using MainWindowEndToEnd = WindowTest;

// The name must exist in the menu bar: findChild returns null for an unknown one, and the callers
// use the result unchecked.
QAction* menuItem(const MainWindow& window, const char* name)
{
    return window.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

QPushButton* button(const MainWindow& window, const char* name)
{
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

std::string fileTextOf(const ParamImage& image)
{
    return WriteParamFile(image, ParamFileContext{});
}

// A tuner's session: the unit is found through the ports file, read (tool
// bar), a file opened (menu) and programmed (F9), verified and saved; the
// next start brings it all back.
TEST_F(MainWindowEndToEnd, ConnectReadOpenProgramVerifySaveAndStartAgain)
{
    const ParamImage unitImage = ValidRandomImage(11);
    // File and unit share the bike code but otherwise come from different seeds, so programming
    // that sent nothing would show up when the unit is compared with the window.
    const ParamImage fileImage = [&] {
        ParamImage image = ValidRandomImage(12);
        SetFieldRaw(image, field::BikeCode, 0, FieldRaw(unitImage, field::BikeCode));
        return image;
    }();
    UnitSimulator simulator;
    std::ranges::copy(unitImage.bytes, simulator.image.begin());
    simulator.monitor[UnitSimulator::MONITOR_BIKE_CODE] =
        static_cast<std::uint8_t>(FieldRaw(unitImage, field::BikeCode));
    simulator.savingTimeMs = 700;
    UnitOnPseudoTerminal unit(std::move(simulator));
    unit.setRequiredBaud(57600);
    ASSERT_TRUE(unit.start()) << "no pseudo-terminal";

    WindowServices start = services();
    std::ofstream(start.settingsFolder + SystemSerialPorts::EXTRA_PORTS_FILE)
        << "# the simulated unit\n"
        << unit.devicePath() << "\n";
    // The function passed in returns no ports, so the path written to the ports file is the one
    // the search has to find.
    SystemSerialPorts machinePorts(start.settingsFolder, [] { return std::vector<std::string>{}; });
    start.serialPorts = &machinePorts;

    const std::filesystem::path opened = workFolder() / "tuned.ign";
    std::ofstream(opened, std::ios::binary) << fileTextOf(fileImage);
    const std::filesystem::path saved = workFolder() / "kept.ign";
    FakeFileDialogs dialogs;
    dialogs.openAnswers = {opened.string()};
    dialogs.saveAnswers = {saved.string()};
    FakeMessageBoxes boxes;
    std::string keptFile;
    ParamImage programmed;
    {
        MainWindow window(start);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        WindowDriver driver(window, clock);
        ASSERT_TRUE(driver.connect()) << "the automatic search finds the unit";

        button(window, "ButtonRead")->click();
        ASSERT_TRUE(driver.finishRequest());
        EXPECT_EQ(window.paramState().image, unitImage);

        menuItem(window, "MenuOpen")->trigger();
        EXPECT_EQ(window.paramState().currentFile, opened.string());
        QTest::keyClick(&window, Qt::Key_F9);
        ASSERT_TRUE(driver.finishRequest());
        ASSERT_TRUE(driver.tickUntil([&] { return window.session().savingCountdown() == 0; }, 100));
        // From here on the window's own image is the reference, not fileImage: the unit, the saved
        // file and the restarted window are all measured against what was really programmed.
        programmed = window.paramState().image;
        unit.withUnit([&](UnitSimulator& u) {
            EXPECT_TRUE(std::ranges::equal(u.image, programmed.bytes))
                << "the unit holds the PC image";
        });

        button(window, "ButtonVerify")->click();
        ASSERT_TRUE(driver.finishRequest());
        EXPECT_EQ(window.findChild<QLabel*>("LabelResult")->text(), "Verify: OK");

        menuItem(window, "MenuSave")->trigger();
        ParamState reread;
        ASSERT_TRUE(ReadParamFile(reread, saved, {}).accepted());
        EXPECT_EQ(fileTextOf(reread.image), fileTextOf(programmed));

        menuItem(window, "MenuGerman")->trigger();
        keptFile = window.paramState().currentFile;
        window.close();
        // The message after the check is evaluated only on failure, so front() is not called on an
        // empty list.
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
    }
    EXPECT_TRUE(std::filesystem::exists(start.settingsFolder + "application.ini"));
    EXPECT_TRUE(std::filesystem::exists(start.settingsFolder + "default.ini"));

    // The language is program-wide and outlives the first window. Setting it to English first
    // means that German can come back only from what was stored.
    SetLanguageIndex(LANGUAGE_ENGLISH);
    MainWindow again(start);
    EXPECT_EQ(LanguageIndex(), LANGUAGE_GERMAN);
    EXPECT_EQ(again.paramState().currentFile, keptFile);
    EXPECT_EQ(again.paramState().image, programmed);
}

} // namespace
