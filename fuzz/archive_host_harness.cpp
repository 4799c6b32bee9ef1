#include "fuzz_harness.h"

#include "params/archive_store.h"

// A host file with an archive in it: any bytes open without harm, and an
// archive that opened is saved and opens again.
void FuzzArchiveHost(FuzzInput input)
{
    const FuzzScratchFolder folder;
    const std::filesystem::path host = folder.path() / "host.exe";
    WriteFuzzFile(host, input);
    CVorda archive;
    if (archive.Open(host) != ARCHIVE_OPEN_LOADED) {
        return;
    }
    FuzzExpect(archive.Save() == 0, "an opened archive is saved");
    CVorda again;
    FuzzExpect(again.Open(host) == ARCHIVE_OPEN_LOADED, "a saved archive opens again");
}
