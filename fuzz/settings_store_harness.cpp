/*
 * Splits the input into two settings files, loads them, saves the result and loads it once more,
 * then compares the two loads. Each load starts from the same defaults, so a difference can only
 * come through the files. The language is global state, not part of either object, and is
 * therefore reset before each load and read straight after it.
 */
#include "fuzz_harness.h"

#include "common/language_text.h"
#include "params/param_validation.h"
#include "params/settings_store.h"

#include <algorithm>
#include <tuple>

namespace {

// Everything a load sets, comparable as one value.
auto loadedSettings(const ParamState& state, const AppSettings& app)
{
    // The tuple holds copies, so the first result keeps its language when the second load resets
    // it.
    return std::make_tuple(app.left, app.top, app.width, app.height, app.dialogFile,
                           app.activePageIndex, app.newInstallation, app.monitorPlayerVisible,
                           app.history, state.comPort, state.comPortAuto, state.currentFile,
                           state.image.bytes, LanguageIndex());
}

} // namespace

// The settings files (application.ini up to the first NUL byte, default.ini
// after it): whatever is loaded, saved and loaded again gives the same
// settings.
void FuzzSettingsStore(FuzzInput input)
{
    const FuzzScratchFolder folder;
    const auto split = std::find(input.begin(), input.end(), std::uint8_t{0});
    const auto iniBytes = static_cast<std::size_t>(split - input.begin());
    SettingsFiles files(folder.path().string() + "/");
    WriteFuzzFile(files.applicationIniPath(), input.first(iniBytes));
    // Without a NUL byte the second file is empty: for 5 bytes iniBytes is 5, and min(5, 6) keeps
    // the subspan within the input.
    WriteFuzzFile(files.defaultIniPath(), input.subspan(std::min(input.size(), iniBytes + 1)));

    const ScreenRect monitor{0, 0, 1920, 1080};
    auto load = [&] {
        ParamState state;
        ValidateParams(state);
        AppSettings app;
        // Set before loading, so a file that gives no size still leaves a defined one.
        app.width = 800;
        app.height = 600;
        SetLanguageIndex(LANGUAGE_ENGLISH);
        files.LoadSettings(state, app, std::span(&monitor, 1));
        return std::make_pair(state, app);
    };
    const auto [state, app] = load();
    const auto first = loadedSettings(state, app);
    FuzzExpect(files.SaveSettings(state, app), "the settings are saved");
    const auto [stateAgain, appAgain] = load();
    FuzzExpect(loadedSettings(stateAgain, appAgain) == first, "saved settings load back the same");
    // The language outlives this run, and the next body in the process should not inherit it.
    SetLanguageIndex(LANGUAGE_ENGLISH);
}
