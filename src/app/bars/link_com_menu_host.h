#pragma once

#include "app/bars/com_menu_host.h"

class CCOMSEARCH;
class DeviceSession;
struct ParamState;

// The COM menu on the program's serial link and device session. The choice
// lives in the link's port settings, which the search reads; ParamState
// carries it to and from application.ini.
class LinkComMenuHost : public ComMenuHost {
public:
    LinkComMenuHost(CCOMSEARCH& link, DeviceSession& session, ParamState& state);

    // After LoadSettings: ComPort and ComPortAuto into the link.
    void loadFromSettings();
    // Before SaveSettings: ComPortAuto follows the last connection.
    void storeInSettings();

    bool isPresent(int port) const override;
    std::string devicePath(int port) const override;
    int openError(int port) const override;
    std::uint32_t failedOpens() const override;
    int connectedPort() const override;
    bool linkEnabled() const override;
    bool portListChanged() const override;
    void clearPortListChanged() override;
    int comPort() const override;
    void setComPort(int choice) override;
    void retakePort() override;
    void closeConnection() override;

private:
    CCOMSEARCH& link_;
    DeviceSession& session_;
    ParamState& state_;
};
