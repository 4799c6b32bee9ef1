#include "fuzz_harness.h"

#include "params/archive_store.h"

// A host file with an archive in it, or with none: any bytes open without
// harm, and what a save writes behind them is what the next open finds,
// whatever the host's headers say. An archive is saved and opens again; one
// added to a host without it too; an empty tree saved removes the archive.
void FuzzArchiveHost(FuzzInput input)
{
    const FuzzScratchFolder folder;
    const std::filesystem::path host = folder.path() / "host.exe";
    WriteFuzzFile(host, input);
    CVorda archive;
    const int opened = archive.Open(host);
    if (opened == ARCHIVE_OPEN_NO_SIGNATURE) {
        FuzzExpect(archive.MakeDirectory("", "NEW_96", std::nullopt) == 0,
                   "a directory is made in an empty archive");
    } else if (opened != ARCHIVE_OPEN_LOADED) {
        return;
    }
    FuzzExpect(archive.Save() == 0, "an opened archive is saved");
    CVorda again;
    const int reopened = again.Open(host);
    if (archive.root().children.empty()) {
        FuzzExpect(reopened == ARCHIVE_OPEN_NO_SIGNATURE,
                   "saving an empty tree removes the archive");
        return;
    }
    FuzzExpect(reopened == ARCHIVE_OPEN_LOADED, "a saved archive opens again");
    FuzzExpect(again.root().children.size() == archive.root().children.size(),
               "a saved archive opens with its entries");
}
