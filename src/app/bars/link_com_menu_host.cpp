/*
 * Answers the COM menu's questions from the serial link and passes its reconnect requests to the
 * device session. The working choice sits in the link's port settings, with a second copy in
 * ParamState. Loading has to come before the first store, which would otherwise overwrite the
 * loaded settings with the link's own values.
 */
#include "app/bars/link_com_menu_host.h"

#include "link/ccomsearch.h"
#include "link/device_session.h"
#include "params/param_state.h"

LinkComMenuHost::LinkComMenuHost(CCOMSEARCH& link, DeviceSession& session, ParamState& state)
    : link_(link), session_(session), state_(state)
{
}

void LinkComMenuHost::loadFromSettings()
{
    link_.portSettings() = {state_.comPort, state_.comPortAuto};
}

void LinkComMenuHost::storeInSettings()
{
    state_.comPort = link_.portSettings().ComPort;
    state_.comPortAuto = link_.portSettings().ComPortAuto;
}

bool LinkComMenuHost::isPresent(int port) const
{
    return link_.isPresent(port);
}

std::string LinkComMenuHost::devicePath(int port) const
{
    return link_.devicePath(port);
}

int LinkComMenuHost::openError(int port) const
{
    return link_.openError(port);
}

std::uint32_t LinkComMenuHost::failedOpens() const
{
    return link_.failedOpens();
}

int LinkComMenuHost::connectedPort() const
{
    return link_.connectedPort();
}

bool LinkComMenuHost::linkEnabled() const
{
    return link_.linkEnabled();
}

bool LinkComMenuHost::portListChanged() const
{
    return link_.portListChanged();
}

void LinkComMenuHost::clearPortListChanged()
{
    link_.clearPortListChanged();
}

int LinkComMenuHost::comPort() const
{
    return link_.portSettings().ComPort;
}

void LinkComMenuHost::setComPort(int choice)
{
    // The link is written first because storeInSettings copies from it; the other order would
    // store the previous choice. Nothing here closes an open connection: that takes
    // closeConnection.
    link_.portSettings().ComPort = choice;
    storeInSettings();
}

void LinkComMenuHost::retakePort()
{
    session_.RetakePortFromBootloader();
}

void LinkComMenuHost::closeConnection()
{
    session_.CloseDeviceConnection();
}
