/*
 * Asks the question through the shared message box service and hands the answer back; acting on it
 * is the caller's part.
 */
#include "app/window/default_setting_question.h"

#include "app/languages/message_table.h"
#include "common/language_text.h"
#include "common/message_ids.h"

namespace {

// One string carries the English, German and Czech captions, and SelectLanguageText picks from it.
constexpr const char* CONFIRM_CAPTION = "###Confirm##Bestätigen##Potvrzení";

} // namespace

platform::MessageResult AskForDefaultSetting()
{
    return platform::messageBoxes().show(
        SelectLanguageText(CONFIRM_CAPTION), programMessages().Message(MSG_DEFAULT_SETTING),
        platform::MessageButtons::YesNoCancel, platform::MessageIcon::Question,
        platform::MessageResult::Cancel);
}
