#include "fuzz_harness.h"

#include "params/archive_commands.h"

#include <sstream>

namespace {

// Runs in the scratch folder and puts the working folder back afterwards.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder)
        : old_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

// Disk paths stay inside the scratch folder: no folder separator, no way up.
bool staysInside(std::string_view line)
{
    return line.find('/') == std::string_view::npos && line.find("..") == std::string_view::npos;
}

} // namespace

// Archive command lines, one per line of the input, on an archive in a
// scratch host file; commands that would reach outside the scratch folder
// are left out.
void FuzzArchiveCommands(FuzzInput input)
{
    const FuzzScratchFolder folder;
    const WorkingFolder inside(folder.path());
    WriteFuzzFile("host.exe", FuzzInput());
    auto archive = std::make_unique<CVorda>();
    archive->Open("host.exe");
    std::ostringstream out;
    std::string_view text = FuzzText(input);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (staysInside(line)) {
            ExecuteArchiveCommand(archive, line, out);
        }
    }
}
