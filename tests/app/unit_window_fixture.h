/*
 * Gives window tests a simulated unit that answers on a pseudo-terminal listed as a port. SetUp
 * fills the simulator first and then moves it into the unit, so later reads and changes go through
 * withUnit. The image and the monitor data are separate, and the helpers change one without the
 * other.
 */
#pragma once

#include "params/param_fields.h"
#include "support/unit_on_pseudo_terminal.h"
#include "support/valid_image.h"
#include "window_fixture.h"

#include <algorithm>
#include <memory>

// A unit on COM4 holding a valid image, as the window's automatic search
// finds it among the listed ports.
class UnitWindowTest : public WindowTest {
protected:
    static constexpr int UNIT_PORT = 4;
    static constexpr int UNIT_BAUD = 57600;

    void SetUp() override
    {
        WindowTest::SetUp();
        UnitSimulator simulator;
        const ParamImage image = ValidRandomImage(1);
        std::ranges::copy(image.bytes, simulator.image.begin());
        // Starts the monitor with the same bike code as the image, so that the two agree until a
        // test changes one.
        simulator.monitor[UnitSimulator::MONITOR_BIKE_CODE] =
            static_cast<std::uint8_t>(FieldRaw(image, field::BikeCode));
        simulator.savingTimeMs = 700;
        unit = std::make_unique<UnitOnPseudoTerminal>(std::move(simulator));
        unit->setRequiredBaud(UNIT_BAUD);
        // A failure here leaves SetUp before the port is added, and the test body does not run.
        ASSERT_TRUE(unit->start()) << "no pseudo-terminal";
        ports.add(UNIT_PORT, unit->devicePath());
    }

    ParamImage unitImage()
    {
        // Returns a copy, so the caller's image does not follow later writes to the unit.
        return unit->withUnit([](UnitSimulator& u) {
            ParamImage image;
            std::ranges::copy(u.image, image.bytes.begin());
            return image;
        });
    }

    void setUnitImage(const ParamImage& image)
    {
        unit->withUnit(
            [&image](UnitSimulator& u) { std::ranges::copy(image.bytes, u.image.begin()); });
    }

    void setUnitBike(int code)
    {
        // Only the monitor byte changes; the code inside the image stays. Values are cut to a
        // byte, so 300 would become 44.
        unit->withUnit([code](UnitSimulator& u) {
            u.monitor[UnitSimulator::MONITOR_BIKE_CODE] = static_cast<std::uint8_t>(code);
        });
    }

    int writesHeard()
    {
        return unit->withUnit([](UnitSimulator& u) { return u.counters().writes; });
    }

    std::unique_ptr<UnitOnPseudoTerminal> unit;
};
