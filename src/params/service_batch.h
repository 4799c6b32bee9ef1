#pragma once

#include "common/message_ids.h"
#include "params/param_file_writer.h"
#include "params/param_state.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The service commands for the people who maintain the bike presets: one
// default .ign file per bike code, and a line-by-line comparison of those
// files with an earlier set. Both work in folders beside the working folder.

inline constexpr std::string_view SERVICE_NEW_FOLDER = "new_ign";
inline constexpr std::string_view SERVICE_OLD_FOLDER = "new_ign_old";
inline constexpr std::string_view SERVICE_REPORT_FILE = "compare_all_new.txt";
// Bike codes 0..42 get a file each.
inline constexpr int SERVICE_BIKE_CODES = 43;
// Shown once the comparison report is written.
inline constexpr std::string_view COMPARE_ALL_NEW_NOTICE =
    "Results in file \"./new_ign/compare_all_new.txt\"";

// The Bike page's list text of a code, in the current language; empty for a
// code the list does not hold.
using BikeTextSource = std::function<std::string(int code)>;
std::string CurrentBikeListText(int code);

// A bike name made a file name: runs of blanks shrink to one, a number
// after such a run goes into parentheses, trailing blanks go.
std::string BikeNameToFileName(std::string_view name);

// The file name (without ".ign") of a bike code: its list text made a file
// name, or "bike_<code>" for the codes the list does not hold, so that
// each code keeps a file of its own.
std::string ServiceFileName(int code, const BikeTextSource& bikeText = CurrentBikeListText);

// Takes an image through the Bike page (loaded into it and read back), so
// that it holds what the page would store.
using BikePageRoundTrip = std::function<void(ParamImage& image)>;

// Save All New: writes the defaults of every bike code, taken through the
// Bike page and clamped, into workingFolder/new_ign/<name>.ign. Works on a
// copy: state is not touched. Returns the message-table texts to show, one
// MSG_OPEN_FILE_ERROR per file that could not be written.
std::vector<int> SaveAllNew(const ParamState& state, const std::filesystem::path& workingFolder,
                            const ParamFileContext& context,
                            const BikePageRoundTrip& throughBikePage,
                            const BikeTextSource& bikeText = CurrentBikeListText);

// Compare All New: compares every new_ign file with the one of the same
// name in new_ign_old and writes the differing lines into
// new_ign/compare_all_new.txt. False when the report could not be written;
// otherwise the caller shows COMPARE_ALL_NEW_NOTICE.
bool CompareAllNew(const std::filesystem::path& workingFolder,
                   const BikeTextSource& bikeText = CurrentBikeListText);
