/*
 * Pairs each harness name with its body and supplies the scratch folder and file writer shared by
 * the bodies that need real files. Such a body creates a FuzzScratchFolder, writes its input below
 * it and leaves the deleting to the destructor.
 */
#include "fuzz_harness.h"

#include <array>
#include <atomic>
#include <fstream>
#include <unistd.h>

std::span<const FuzzHarness> FuzzHarnesses()
{
    static constexpr std::array<FuzzHarness, 14> HARNESSES = {{
        {"ign_text", FuzzIgnText},
        {"default_ini", FuzzDefaultIni},
        {"application_ini", FuzzApplicationIni},
        {"settings_store", FuzzSettingsStore},
        {"path_escape", FuzzPathEscape},
        {"archive_host", FuzzArchiveHost},
        {"archive_commands", FuzzArchiveCommands},
        {"frame_parser", FuzzFrameParser},
        {"identity_block", FuzzIdentityBlock},
        {"monitor_frame", FuzzMonitorFrame},
        {"port_share_record", FuzzPortShareRecord},
        {"port_share_stream", FuzzPortShareStream},
        {"com_number_map", FuzzComNumberMap},
        {"port_list", FuzzPortList},
    }};
    return HARNESSES;
}

FuzzScratchFolder::FuzzScratchFolder()
{
    static std::atomic<unsigned> counter{0};
    // The process id keeps parallel runs apart and the counter keeps folders of one process apart,
    // as in vexa_fuzz_812_0 and vexa_fuzz_812_1.
    path_ = std::filesystem::temp_directory_path() /
            ("vexa_fuzz_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Process ids come round again, so files of an earlier run could otherwise leak into this one.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

FuzzScratchFolder::~FuzzScratchFolder()
{
    // The error_code form does not throw on a file system error, which matters while a
    // FuzzPropertyBroken is already unwinding.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void WriteFuzzFile(const std::filesystem::path& path, FuzzInput bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
