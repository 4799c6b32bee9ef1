#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// One parser's fuzz body: takes any bytes, must neither crash nor break the
// property it checks. The same bodies run under libFuzzer (fuzz builds) and
// as ordinary tests over the saved corpora and reproducers.
using FuzzInput = std::span<const std::uint8_t>;
using FuzzBody = void (*)(FuzzInput);

struct FuzzHarness {
    const char* name; // also the folder of its corpus and reproducers
    FuzzBody body;
};

// Every harness, in a fixed order.
std::span<const FuzzHarness> FuzzHarnesses();

// A broken property: libFuzzer reports the uncaught exception as a crash, a
// replay test as a failure with this text.
class FuzzPropertyBroken : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

inline void FuzzExpect(bool holds, const char* property)
{
    if (!holds) {
        throw FuzzPropertyBroken(property);
    }
}

inline std::string_view FuzzText(FuzzInput input)
{
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

// A folder of its own for one run of a body, removed afterwards.
class FuzzScratchFolder {
public:
    FuzzScratchFolder();
    ~FuzzScratchFolder();
    FuzzScratchFolder(const FuzzScratchFolder&) = delete;
    FuzzScratchFolder& operator=(const FuzzScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void WriteFuzzFile(const std::filesystem::path& path, FuzzInput bytes);

void FuzzIgnText(FuzzInput input);
void FuzzDefaultIni(FuzzInput input);
void FuzzApplicationIni(FuzzInput input);
void FuzzSettingsStore(FuzzInput input);
void FuzzPathEscape(FuzzInput input);
void FuzzArchiveHost(FuzzInput input);
void FuzzArchiveCommands(FuzzInput input);
void FuzzFrameParser(FuzzInput input);
void FuzzIdentityBlock(FuzzInput input);
void FuzzMonitorFrame(FuzzInput input);
void FuzzPortShareRecord(FuzzInput input);
void FuzzPortShareStream(FuzzInput input);
void FuzzComNumberMap(FuzzInput input);
void FuzzPortList(FuzzInput input);
