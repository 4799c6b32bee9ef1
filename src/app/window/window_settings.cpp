/*
 * Holds the settings in memory and writes them out, folding the saves asked for during a hold into
 * one.
 */
#include "app/window/window_settings.h"

WindowSettings::WindowSettings(const std::string& folder, ParamState& state)
    : files_(folder), state_(state)
{
}

void WindowSettings::save()
{
    if (held_) {
        pending_ = true;
        return;
    }
    if (gather_) {
        gather_(app_);
    }
    files_.SaveSettings(state_, app_);
}

void WindowSettings::release()
{
    // Cleared before save() is called, which would otherwise only mark itself pending again.
    held_ = false;
    if (pending_) {
        pending_ = false;
        save();
    }
}

void WindowSettings::endNewInstallation()
{
    if (app_.newInstallation != 0) {
        app_.newInstallation = 0;
        save();
    }
}

void WindowSettings::setDeclinedUpdate(int number)
{
    app_.declinedUpdate = number;
    save();
}
