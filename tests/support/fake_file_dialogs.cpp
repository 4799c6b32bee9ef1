/*
 * The three dialog calls share answer and differ only in the kind recorded and the queue used.
 */
#include "support/fake_file_dialogs.h"

std::optional<std::string> FakeFileDialogs::openFile(const platform::FileDialogRequest& request)
{
    return answer(Kind::Open, request, openAnswers);
}

std::optional<std::string> FakeFileDialogs::saveFile(const platform::FileDialogRequest& request)
{
    return answer(Kind::Save, request, saveAnswers);
}

std::optional<std::string> FakeFileDialogs::chooseFolder(const platform::FileDialogRequest& request)
{
    return answer(Kind::Folder, request, folderAnswers);
}

std::optional<std::string> FakeFileDialogs::answer(Kind kind,
                                                   const platform::FileDialogRequest& request,
                                                   std::deque<std::optional<std::string>>& answers)
{
    // Recorded before the answer is looked up, so a cancelled dialog is listed too.
    shown.push_back({kind, request});
    if (answers.empty()) {
        return std::nullopt;
    }
    // Copied out first, as pop_front destroys the element; a queued nullopt looks to the caller
    // like an empty queue.
    auto next = answers.front();
    answers.pop_front();
    return next;
}
