#pragma once

#include <string>

// The service switch file: whitespace-separated words, of which only
// TEST_ENABLE (service mode on) and TEST_COM n (force COMn in service mode)
// mean anything. It lives in the settings folder under this name.
constexpr const char* TEST_SWITCH_FILE_NAME = "test_switches.txt";

struct TestSwitches {
    bool testMode = false; // TestMode
    int testComPort = 0;   // TestComPort, 0 = none given
};

// A missing file gives both switches off.
TestSwitches ReadTestSwitchFile(const std::string& path);
