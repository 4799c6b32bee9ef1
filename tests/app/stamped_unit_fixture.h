#pragma once

#include "link/identity_texts.h"
#include "params/param_fields.h"
#include "support/unit_on_pseudo_terminal.h"
#include "support/valid_image.h"
#include "window_fixture.h"

#include <algorithm>
#include <cstring>
#include <memory>

// A unit on COM4 whose identity carries everything the status bar can show:
// a name, a production stamp, a serial number and a last update, so that
// its connection text is as long as it gets.
class StampedUnitTest : public WindowTest {
protected:
    static constexpr int UNIT_PORT = 4;

    void SetUp() override
    {
        WindowTest::SetUp();
        UnitSimulator simulator;
        const ParamImage image = ValidRandomImage(1);
        std::ranges::copy(image.bytes, simulator.image.begin());
        simulator.monitor[UnitSimulator::MONITOR_BIKE_CODE] =
            static_cast<std::uint8_t>(FieldRaw(image, field::BikeCode));
        IdentBlock& identity = simulator.identity;

        const char name[] = "Racing 2 vlevo";
        std::memcpy(&identity[IDENT_NAME], name, sizeof name - 1);
        const std::uint8_t stamp[] = {'A' | 0x80, 19, 4, 16};
        std::ranges::copy(stamp, identity.begin() + IDENT_STAMP);
        const std::int32_t lastUpdate = 1555417800; // 16 April 2019
        std::memcpy(&identity[IDENT_LAST_UPDATE], &lastUpdate, sizeof lastUpdate);
        const std::uint8_t serial[] = {0x1F, 19, 4, 16, 12, 30, 59, 88};
        std::ranges::copy(serial, identity.begin() + IDENT_SERIAL);
        unit = std::make_unique<UnitOnPseudoTerminal>(std::move(simulator));
        unit->setRequiredBaud(57600);
        ASSERT_TRUE(unit->start()) << "no pseudo-terminal";
        ports.add(UNIT_PORT, unit->devicePath());
    }

    std::unique_ptr<UnitOnPseudoTerminal> unit;
};
