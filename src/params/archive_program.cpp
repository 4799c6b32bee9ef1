/*
 * Holds the process-wide archive and fills it at start-up, first from a host file and, if that
 * leaves the root without entries, by running an import command. Loading also marks the archive
 * read-only, so Save refuses and changes to the tree stay in memory.
 */
#include "params/archive_program.h"

#include "common/program_version.h"
#include "params/archive_commands.h"

#include <QCoreApplication>

std::unique_ptr<CVorda>& ProgramArchive()
{
    static std::unique_ptr<CVorda> archive = std::make_unique<CVorda>();
    return archive;
}

std::optional<std::filesystem::path> ProgramFilePath()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return self;
    }
    if (QCoreApplication::instance() != nullptr) {
        return std::filesystem::path(QCoreApplication::applicationFilePath().toStdString());
    }
    return std::nullopt;
}

void LoadArchiveFromExe(const std::optional<std::filesystem::path>& host)
{
    std::unique_ptr<CVorda>& archive = ProgramArchive();
    if (!archive) {
        // Callers get the pointer itself by reference and may have emptied it.
        archive = std::make_unique<CVorda>();
    }
    if (host) {
        archive->Open(*host);
    }
    // Marked even without a host or after a failed Open, so Save returns 1 in those cases too.
    archive->markReadOnly();
}

std::string StartupImportSource()
{
    return "../VORDA/NEW_" + std::to_string(PROGRAM_VERSION);
}

void LoadStartupArchive(std::ostream& out, const std::optional<std::filesystem::path>& host,
                        const std::string& importSource)
{
    LoadArchiveFromExe(host);
    if (!ProgramArchive()->root().children.empty()) {
        return;
    }
    // The empty second argument puts the folder into the archive's root.
    ExecuteArchiveCommand(ProgramArchive(), "IMPORT \"" + importSource + "\" \"\"", out);
}
