#pragma once

#include <cstdint>
#include <string>

// What the COM menu reads of the serial link and asks of the device session.
class ComMenuHost {
public:
    virtual ~ComMenuHost() = default;

    // Ports 1..255 as the last scan found them.
    virtual bool isPresent(int port) const = 0;
    // The device behind a port number; empty when it was never given out.
    virtual std::string devicePath(int port) const = 0;
    // Why the port's last open failed (errno), 0 when it worked or none was tried.
    virtual int openError(int port) const = 0;
    // Counts the failed opens of every port: an open error can only have
    // appeared where this moved since it was last read.
    virtual std::uint32_t failedOpens() const = 0;
    // 0 while no unit is connected.
    virtual int connectedPort() const = 0;
    // False while the port is lent to the sibling tool.
    virtual bool linkEnabled() const = 0;
    virtual bool portListChanged() const = 0;
    virtual void clearPortListChanged() = 0;

    // ComPort: -1 offline, 0 automatic search, n the fixed port COMn.
    virtual int comPort() const = 0;
    // Stores a new choice where the search and the settings read it.
    virtual void setComPort(int choice) = 0;
    // RetakePortFromBootloader.
    virtual void retakePort() = 0;
    // CloseDeviceConnection: the search starts again with the choice.
    virtual void closeConnection() = 0;
};
