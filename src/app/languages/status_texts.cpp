/*
 * Composes the program's version line and the connection line as plain strings.
 * SessionConnectionText only feeds BuildConnectionText from a session, so the wording can be built
 * without one. Nothing is stored, so callers must ask again after a language switch or a change of
 * connection.
 */
#include "app/languages/status_texts.h"

#include "common/language_text.h"
#include "common/program_version.h"
#include "link/device_session.h"

namespace {

constexpr std::string_view GAP = "   ";
constexpr const char* NOT_CONNECTED = "###not connected##nicht verbunden##nepřipojeno";

} // namespace

std::string BuildVersionText(std::string_view compileDate)
{
    std::string text = PRODUCT_NAME;
    text.append(GAP)
        .append(VersionKeyText(PROGRAM_VERSION, PROGRAM_SUBVERSION))
        .append(GAP)
        .append("COMPILE=")
        .append(compileDate);
    return text;
}

std::string BuildConnectionText(int connectionState, const IdentityTexts& unit,
                                std::string_view unitVersionText)
{
    switch (connectionState) {
    case CONNECTION_VERSION_MISMATCH:
        return std::string(unitVersionText);
    case CONNECTION_OK: {
        std::string text;
        // The stamp decides the layout: without one the line leads with the unit's name, otherwise
        // with the stamp.
        if (unit.stamp.empty()) {
            text.append(unit.unit).append(GAP).append(unitVersionText).append(GAP);
            text.append(unit.date).append(GAP).append(unit.time);
        } else {
            text.append(unit.stamp).append(GAP).append(unitVersionText).append(GAP);
            text.append("(").append(unit.serialNumber).append(")").append(GAP);
            text.append(unit.lastUpdate);
        }
        return text;
    }
    // The state comes as a plain int, so CONNECTION_NONE and values outside the enum both end
    // here.
    default:
        return SelectLanguageText(NOT_CONNECTED);
    }
}

std::string SessionConnectionText(const DeviceSession& session)
{
    return BuildConnectionText(session.connectionState(), session.identityTexts(),
                               session.unitVersionText());
}
