/*
 * Posts a request to the session and tells the user when a different one was still waiting.
 */
#include "app/session_request.h"

#include "common/status_slots.h"
#include "link/device_session.h"

#include <string_view>

namespace {

constexpr std::string_view REQUEST_REPLACED_TEXT =
    "###The previous command was replaced before it ran##Der vorherige Befehl wurde ersetzt, "
    "bevor er ausgeführt wurde##Předchozí příkaz byl nahrazen dříve, než se provedl";
constexpr int REQUEST_REPLACED_MS = 3000;

} // namespace

void PostSessionRequest(DeviceSession& session, StatusSlots& slots, int request)
{
    // Zero means nothing is waiting, and repeating the same request replaces nothing, so both stay
    // silent. Checked before posting, while the earlier request can still be seen.
    if (session.pendingRequest() != 0 && session.pendingRequest() != request) {
        slots.ShowStatusText(StatusSlots::SLOT_RESULT, REQUEST_REPLACED_TEXT, REQUEST_REPLACED_MS,
                             clBlack, clYellow);
    }
    session.PostRequest(request);
}
