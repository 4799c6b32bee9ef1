#pragma once

#include "app/bars/com_menu_host.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

// The serial link and the device session as the COM menu sees them: ports,
// paths and open errors the test lists, the choice kept, the calls counted.
class FakeComMenuHost : public ComMenuHost {
public:
    bool isPresent(int port) const override { return present.count(port) != 0; }
    std::string devicePath(int port) const override
    {
        const auto found = paths.find(port);
        return found != paths.end() ? found->second : std::string();
    }
    int openError(int port) const override
    {
        const auto found = errors.find(port);
        return found != errors.end() ? found->second : 0;
    }
    std::uint32_t failedOpens() const override { return failures; }
    int connectedPort() const override { return connected; }
    bool linkEnabled() const override { return enabled; }
    bool portListChanged() const override { return changed; }
    void clearPortListChanged() override { changed = false; }
    int comPort() const override { return choice; }
    void setComPort(int newChoice) override { choice = newChoice; }
    void retakePort() override
    {
        ++retakes;
        enabled = true;
    }
    void closeConnection() override
    {
        ++closes;
        connected = 0;
    }

    std::set<int> present;
    std::map<int, std::string> paths;
    std::map<int, int> errors;
    std::uint32_t failures = 0; // bumped with each error a test sets
    int connected = 0;
    bool enabled = true;
    bool changed = false;
    int choice = 0;
    int retakes = 0;
    int closes = 0;
};
