#pragma once

#include "params/param_file_writer.h"
#include "params/param_state.h"

#include <filesystem>
#include <string>

// A temporary folder for one test, removed with its contents afterwards.
class ParamFileTempFolder {
public:
    ParamFileTempFolder();
    ~ParamFileTempFolder();
    ParamFileTempFolder(const ParamFileTempFolder&) = delete;
    ParamFileTempFolder& operator=(const ParamFileTempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);

// The file that a cleared image with bike code 20, after the defaults of all
// pages and the clamping, gives when saved with GoldenContext().
std::string GoldenDefaultsFile();
ParamFileContext GoldenContext();
// The image behind that file.
ParamState DefaultsOfBike20();
