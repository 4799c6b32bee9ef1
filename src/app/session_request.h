#pragma once

class DeviceSession;
class StatusSlots;

// Posts a device request (SESSION_READ, ...); says so in the result slot
// when it replaces one the session has not carried out yet.
void PostSessionRequest(DeviceSession& session, StatusSlots& slots, int request);
