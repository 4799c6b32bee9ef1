/*
 * Derives the settings path from the environment and creates its folders. An empty base from
 * configHome() ends the work before anything is created.
 */
#include "platform/settings_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

std::string configHome()
{
    // An empty or relative XDG_CONFIG_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    // With HOME=/home/u and no usable XDG_CONFIG_HOME the base becomes /home/u/.config.
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.config";
    }
    return {};
}

} // namespace

std::string prepareSettingsFolder(std::string_view product, int version)
{
    const std::string base = configHome();
    if (base.empty()) {
        return {};
    }
    std::filesystem::path folder =
        std::filesystem::path(base) / "Korvelan" / std::string(product) / std::to_string(version);
    // The error_code overload reports failure without throwing, so the path is returned even when
    // creation failed.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder.string() + "/";
}

} // namespace platform
