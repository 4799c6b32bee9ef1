#pragma once

#include "link/identity_texts.h"

#include <string>
#include <string_view>

class DeviceSession;

// What the connection panel tells.
enum ConnectionState {
    CONNECTION_NONE = 0,
    CONNECTION_VERSION_MISMATCH = 1, // the session put the mismatch into the version text
    CONNECTION_OK = 2,
};

// "VEXA4   RSKEY=96.00   COMPILE=<compileDate>".
std::string BuildVersionText(std::string_view compileDate);

// "not connected" in the current language; the unit version text alone on a mismatch; once
// connected the unit, its version, date and time, or (for a unit with a production stamp) the
// stamp, version, serial number in parentheses and last update.
std::string BuildConnectionText(int connectionState, const IdentityTexts& unit,
                                std::string_view unitVersionText);
// BuildConnectionText for what `session` knows of the unit.
std::string SessionConnectionText(const DeviceSession& session);
