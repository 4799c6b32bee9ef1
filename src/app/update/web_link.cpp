/*
 * Puts one address check in front of the confirmation box and the browser start. ConfirmWebLink
 * and OpenWebLink both return false, without showing anything, for a link that fails it.
 */
#include "app/update/web_link.h"

#include "common/language_text.h"
#include "common/message_boxes.h"
#include "platform/url_opener.h"

namespace {

constexpr const char* CONFIRM_CAPTION =
    "###Open web address##Webadresse öffnen##Otevřít webovou adresu";
constexpr const char* CONFIRM_TEXT =
    "###Open this address in the web browser?##Diese Adresse im Webbrowser öffnen?"
    "##Otevřít tuto adresu ve webovém prohlížeči?";
constexpr const char* NOT_OPENED_TEXT =
    "###The web browser could not be started. Please open this address yourself:"
    "##Der Webbrowser konnte nicht gestartet werden. Bitte öffnen Sie diese Adresse selbst:"
    "##Webový prohlížeč se nepodařilo spustit. Otevřete prosím tuto adresu sami:";

} // namespace

bool IsOfferableLink(const std::string& link)
{
    return platform::isWebAddress(link);
}

// Only an explicit Yes gives true; any other result of the box counts as refusal.
bool ConfirmWebLink(const std::string& link)
{
    if (!IsOfferableLink(link)) {
        return false;
    }
    // No is the default: the tuner reads the address before the browser opens it.
    return platform::messageBoxes().show(
               SelectLanguageText(CONFIRM_CAPTION),
               SelectLanguageText(CONFIRM_TEXT) + "\n\n" + link, platform::MessageButtons::YesNo,
               platform::MessageIcon::Question,
               platform::MessageResult::No) == platform::MessageResult::Yes;
}

bool OpenWebLink(const std::string& link)
{
    if (!IsOfferableLink(link)) {
        return false;
    }
    if (platform::urlOpener().openUrl(link)) {
        return true;
    }
    // The address is part of the message because the user needs it to open the page by hand. The
    // false returned afterwards tells the caller that no browser was started.
    ErrorMessageBox(SelectLanguageText(NOT_OPENED_TEXT) + "\n\n" + link);
    return false;
}
