#pragma once

#include "params/param_image.h"

#include <filesystem>
#include <string>

// What a parameter file records besides the image. The caller fills it: the
// identity labels from the unit's identity block, the build stamp, and the
// monitor's calibration values while a unit is connected.
struct ParamFileContext {
    // 8-bit texts as the file holds them; each is cut to 8190 characters.
    std::string unitDateLabel;
    std::string unitTimeLabel;
    std::string unitTextLabel;
    // The build stamp in the compiler's forms, e.g. "Apr 16 2019", "10:51:58".
    std::string buildDate;
    std::string buildTime;
    bool connected = false;
    int calibrationEE = 0;
    int calibrationFlash = 0;
    int calibrationNew = 0;
};

// The whole image as the bytes of a .ign file of version 96: header, one
// keyed record per setting, version lines; CR LF line ends, no final one.
std::string WriteParamFile(const ParamImage& image, const ParamFileContext& context);

// Writes the file safely: a failed save returns false and leaves any old
// file at path as it was.
bool SaveParamFile(const std::filesystem::path& path, const ParamImage& image,
                   const ParamFileContext& context);
