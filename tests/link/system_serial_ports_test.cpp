/*
 * Checks how serial device paths get COM numbers and keep them. Each test works in its own
 * temporary folder, which holds the number file and the list of extra paths, and passes in a
 * function that stands for the system's port listing. A later SystemSerialPorts on the same folder
 * therefore plays the next run of the program. The last test holds that listing back to show that
 * asking for the ports does not wait for it.
 */
#include "link/system_serial_ports.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

namespace {

using Paths = std::vector<std::string>;

class SystemSerialPortsTest : public testing::Test {
protected:
    SystemSerialPortsTest()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ports.XXXXXX").string();
        // mkdtemp writes the real name over the X's in `pattern`, so the folder name can only be
        // taken from it after the call.
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern + "/";
        }
    }
    ~SystemSerialPortsTest() override { std::filesystem::remove_all(folder_); }

    SystemSerialPorts portsListing(Paths listed)
    {
        // The list is captured by copy because the listing function outlives this call.
        return SystemSerialPorts(folder_, [listed] { return listed; });
    }

    void writeFile(const std::string& name, const std::string& text)
    {
        std::ofstream(folder_ + name) << text;
    }

    std::string folder_;
};

TEST_F(SystemSerialPortsTest, APathKeepsItsNumberFromRunToRun)
{
    {
        SystemSerialPorts ports = portsListing({"/dev/ttyUSB0", "/dev/ttyS0"});
        EXPECT_EQ(ports.presentPorts(), (std::vector<int>{1, 2}));
    }
    // The next run: the first adapter is gone, another one is new.
    SystemSerialPorts ports = portsListing({"/dev/ttyACM0", "/dev/ttyS0"});
    // ttyS0 comes back with its 2, and the new adapter gets 3 because 1 stays reserved for the
    // absent ttyUSB0.
    EXPECT_EQ(ports.presentPorts(), (std::vector<int>{2, 3}));
    EXPECT_EQ(ports.devicePath(1), "/dev/ttyUSB0") << "an absent port keeps its number";
    EXPECT_EQ(ports.devicePath(3), "/dev/ttyACM0");
    EXPECT_EQ(ports.devicePath(4), "");
}

TEST_F(SystemSerialPortsTest, ExtraPathsCountWhileTheirDeviceExists)
{
    const std::string existing = folder_ + "line";
    writeFile("line", "");
    // Of these four lines only `existing` adds a port: one is a comment, one names no device and
    // one is already listed by the system.
    writeFile(SystemSerialPorts::EXTRA_PORTS_FILE,
              "# a line for the simulated unit\n" + existing + "\n/dev/no-such-line\n/dev/ttyS0\n");
    SystemSerialPorts ports = portsListing({"/dev/ttyS0"});
    EXPECT_EQ(ports.presentPorts(), (std::vector<int>{1, 2}));
    EXPECT_EQ(ports.devicePath(2), existing);

    std::filesystem::remove(existing);
    // The same object is asked again, so a vanished extra device must drop out without a restart.
    EXPECT_EQ(ports.presentPorts(), (std::vector<int>{1}));
}

TEST_F(SystemSerialPortsTest, ADamagedNumberFileLosesOnlyItsBadLines)
{
    writeFile(SystemSerialPorts::COM_NUMBERS_FILE, "4 /dev/ttyUSB0\ngarbage\n999 /dev/ttyS9\n");
    SystemSerialPorts ports = portsListing({"/dev/ttyS9", "/dev/ttyUSB0"});
    // ttyUSB0 keeps its stored 4; the line with 999 is not taken over, so ttyS9 is numbered afresh
    // and gets 1.
    EXPECT_EQ(ports.presentPorts(), (std::vector<int>{1, 4}));
    EXPECT_EQ(ports.devicePath(1), "/dev/ttyS9");
}

TEST_F(SystemSerialPortsTest, AskingForThePortsNeverWaitsOnASlowListing)
{
    using namespace std::chrono_literals;
    std::atomic<int> calls = 0;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> slowListingDone = false;
    // Listing the system's ports can take long; only the first one is quick
    // here, the others wait until the test lets them go (or, should asking
    // wait for them, until the failsafe runs out).
    SystemSerialPorts ports(folder_, [&] {
        // The count includes the first listing, so only the second and later ones are held.
        if (++calls > 1) {
            released.wait_for(10s);
            slowListingDone = true;
        }
        return Paths{"/dev/ttyS0"};
    });
    EXPECT_EQ(ports.presentPorts(), (std::vector<int>{1}));

    EXPECT_EQ(ports.presentPorts(), (std::vector<int>{1}));
    EXPECT_FALSE(slowListingDone) << "the answer waited for the listing";
    // `ports` is destroyed before the promise and the flags its listing uses; a listing still held
    // then would last until its 10 s limit.
    release.set_value();
}

} // namespace
