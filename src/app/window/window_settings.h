#pragma once

#include "params/settings_store.h"
#include "params/settings_switch_file.h"

#include <functional>
#include <string>

struct ParamState;

// The program's settings as the main window keeps them: application.ini and
// default.ini in the settings folder, the service switches, and the
// window's own entries, which its parts put in before every save.
class WindowSettings {
public:
    // `folder` ends with '/' (empty: the working folder).
    WindowSettings(const std::string& folder, ParamState& state);

    SettingsFiles& files() { return files_; }
    AppSettings& app() { return app_; }
    const AppSettings& app() const { return app_; }
    // Read once at start from the switch file.
    const TestSwitches& testSwitches() const { return testSwitches_; }
    void readTestSwitches() { testSwitches_ = files_.ReadTestSwitchFile(); }

    // Runs first in every save: the window's parts put their state into app().
    void setGather(std::function<void(AppSettings&)> gather) { gather_ = std::move(gather); }
    // SaveSettings. A failed save has already told the user.
    void save();
    // Saves asked for between hold() and release() are made once, at release.
    void hold() { held_ = true; }
    void release();
    // A first read from a unit or an opened file ends a new installation:
    // clears the mark and saves when it was set.
    void endNewInstallation();
    // DeclinedUpdate, kept at once so that it stays declined after a restart.
    void setDeclinedUpdate(int number);

private:
    SettingsFiles files_;
    ParamState& state_;
    AppSettings app_;
    TestSwitches testSwitches_;
    std::function<void(AppSettings&)> gather_;
    bool held_ = false;
    bool pending_ = false;
};
