#pragma once

#include "app/pages/param_spin_box.h"
#include "app/widgets/named_child.h"
#include "app/window/main_window.h"
#include "link/monitor_recorder.h"
#include "unit_window_fixture.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QLabel>
#include <filesystem>

// Where a host's contract runs: a window's services and a simulated unit
// on COM4 that a real window finds once its timer runs.
class HostContractTest : public UnitWindowTest {
public:
    using UnitWindowTest::UNIT_BAUD;
    using UnitWindowTest::UNIT_PORT;
    using WindowTest::services;
    using WindowTest::workFolder;
    TickClock& tickClock() { return clock; }
    ListedSerialPorts& serialPorts() { return ports; }
};

// A real window whose timer the test runs, in the states that change what
// its hosts answer: connected to the unit, playing a recording.
struct DrivenWindow {
    explicit DrivenWindow(HostContractTest& test)
        : window(test.services()), driver(window, test.tickClock()), folder(test.workFolder())
    {
    }
    bool connect() { return driver.connect(); }
    // A recording of the window's own set, made on the spot.
    std::filesystem::path record()
    {
        const std::filesystem::path file = folder / "contract.ignlog";
        window.recorder().StartRecord(file);
        window.recorder().StopPlayRecord();
        return file;
    }
    void play() { play(record()); }
    void play(const std::filesystem::path& file) { window.recorder().StartPlay(file); }
    // Shown and active, so that focus can move in it, with no control
    // holding it yet.
    void showActive()
    {
        ShowActiveAtDefaultSize(window);
        if (QWidget* focused = window.focusWidget()) {
            focused->clearFocus();
        }
    }
    QLabel& label(const char* name) const
    {
        return NamedChild<QLabel>(window, QLatin1StringView(name));
    }
    ParamSpinBox& spinBox(const char* name) const
    {
        return NamedChild<ParamSpinBox>(window, QLatin1StringView(name));
    }
    // A new value in the image for EditRetard of the Miscellaneous page.
    void editShownValue()
    {
        edited = spinBox("EditRetard").value() == 12 ? 13 : 12;
        window.paramState().image.Adrb(RETARD_BYTE) = static_cast<std::uint8_t>(edited);
    }
    bool activePageShowsEdit() const { return spinBox("EditRetard").value() == edited; }
    bool programAfterChangeFocused() const
    {
        return window.focusWidget() == window.toolBar().CheckBoxProgHned;
    }
    // Writes over the live panel's rpm, so that a redraw of it shows.
    void spoilLivePanel() { label("LabelRpm").setText(QStringLiteral("spoilt")); }
    bool livePanelRedrawn() const { return label("LabelRpm").text() != "spoilt"; }

    MainWindow window;
    WindowDriver driver;
    std::filesystem::path folder;
    int edited = 0;
    // The byte EditRetard shows.
    static constexpr int RETARD_BYTE = 178;
};
