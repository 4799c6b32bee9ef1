/*
 * Points the environment at temporary folders and checks where the settings folder ends up.
 * ScopedEnv changes the variables that the tested function must go by and puts them back when the
 * test or loop round ends, so no case leaks into the next.
 */
#include "platform/settings_folder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Sets or clears one environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // Copied at once, because setenv may make the pointer from getenv invalid.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        // A variable that was unset is unset again rather than left empty; old_ tells the two
        // apart.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsFolder, IsCreatedUnderXdgConfigHome)
{
    QTemporaryDir temp;
    const std::string root = temp.path().toStdString();
    ScopedEnv xdg("XDG_CONFIG_HOME", (root + "/cfg").c_str());

    const std::string folder = platform::prepareSettingsFolder("VEXA4", 96);

    EXPECT_EQ(folder, root + "/cfg/Korvelan/VEXA4/96/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(platform::prepareSettingsFolder("VEXA4", 96), folder) << "existing folder reused";
}

TEST(SettingsFolder, FallsBackToDotConfigInHomeWhenXdgIsUnsetOrRelative)
{
    QTemporaryDir temp;
    const std::string home = temp.path().toStdString();
    ScopedEnv homeEnv("HOME", home.c_str());
    // The cast gives the list one element type; nullptr stands for an unset variable.
    for (const char* xdg : {static_cast<const char*>(nullptr), "relative/cfg", ""}) {
        ScopedEnv xdgEnv("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(platform::prepareSettingsFolder("VEXA4", 96),
                  home + "/.config/Korvelan/VEXA4/96/");
    }
}

TEST(SettingsFolder, IsEmptyWithoutAnyHome)
{
    ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(platform::prepareSettingsFolder("VEXA4", 96), "");
}

} // namespace
