/*
 * Drives the port watch with a temporary folder in place of the device folder and a listing
 * function that counts its calls. Files made and removed there stand for adapters plugged in and
 * pulled out. The count tells a watch that waits for changes from one that lists at intervals.
 */
#include "platform/serial_port_watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using namespace std::chrono_literals;
using Paths = std::vector<std::string>;

class SerialPortWatchTest : public testing::Test {
protected:
    SerialPortWatchTest()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dev.XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern then holds the real name; on failure
        // folder_ stays empty.
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
        }
    }
    ~SerialPortWatchTest() override { std::filesystem::remove_all(folder_); }

    // What the system lists: one path per node in the folder.
    Paths listFolder()
    {
        ++listings_;
        Paths paths;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            paths.push_back(entry.path().string());
        }
        return paths;
    }

    static bool eventually(const std::function<bool()>& holds)
    {
        // Returns as soon as the condition holds; the five seconds are spent only on failure.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!holds()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    std::string folder_;
    std::atomic<int> listings_{0};
};

TEST_F(SerialPortWatchTest, ListsAgainOnlyWhenADeviceComesOrGoes)
{
    platform::SerialPortWatch watch([this] { return listFolder(); }, folder_);
    EXPECT_EQ(watch.latest(), Paths{});
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(listings_.load(), 1) << "nothing changed, so nothing is listed again";

    const std::string adapter = folder_ + "/ttyUSB0";
    // The temporary stream closes at the end of the statement and leaves an empty file.
    std::ofstream(adapter) << "";
    EXPECT_TRUE(eventually([&] { return watch.latest() == Paths{adapter}; }));

    std::filesystem::remove(adapter);
    EXPECT_TRUE(eventually([&] { return watch.latest().empty(); }));
}

TEST_F(SerialPortWatchTest, AnUnwatchableFolderIsListedEverySecond)
{
    // Only the watched path is missing; the listing still reads the real folder and succeeds.
    platform::SerialPortWatch watch([this] { return listFolder(); }, folder_ + "/missing");
    EXPECT_EQ(watch.latest(), Paths{});
    // A second listing cannot come from a change in the folder, as nothing is added there.
    EXPECT_TRUE(eventually([&] { return listings_.load() >= 2; }));
}

} // namespace
