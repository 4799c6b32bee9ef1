/*
 * Takes a fetched update list through to the user's decision: ChoosePatchOffer picks the offer,
 * TFormPatch shows it, and the value returned by exec() selects what happens next. The host
 * supplies the declined number, the owner window and the status panel.
 */
#include "app/update/patch_offer.h"

#include "app/about/build_stamp.h"
#include "app/update/patch_form.h"
#include "app/update/patch_list.h"
#include "app/update/update_check_host.h"
#include "app/update/web_link.h"
#include "app/widgets/centre_on_screen.h"
#include "common/language_text.h"
#include "common/message_boxes.h"

#include <QWidget>

namespace {

constexpr const char* DOWNLOADING_CAPTION = "###Downloading####Stahování";
constexpr const char* RUN_INSTALLER =
    "###After downloading run new installer.####Po stažení spusťte nový instalátor.";
constexpr const char* STORE_NEW_VERSION =
    "###After downloading store new version to suitable location instead of current version."
    "####Po stažení novou verzi uložte do vhodné lokace namísto stávající verze.";

void downloadUpdate(const std::string& link, QWidget& window)
{
    // Without a browser there is no download; the program stays open.
    if (!OpenWebLink(link)) {
        return;
    }
    // Any "setup" in the link, in lower case only, selects the installer advice; other links get
    // the advice to store the new version.
    const bool installer = link.find("setup") != std::string::npos;
    ShowMessageBox(SelectLanguageText(installer ? RUN_INSTALLER : STORE_NEW_VERSION),
                   SelectLanguageText(DOWNLOADING_CAPTION));
    window.close();
}

} // namespace

void ShowPatchOffer(const QByteArray& list, UpdateCheckHost& host)
{
    const auto offer = ChoosePatchOffer(std::string_view(list.constData(), list.size()),
                                        CompileDate(), LanguageIndex());
    // Declining 5 also silences 4 and lower, while 6 is offered again. With nothing declined the
    // limit is 0, so an offer numbered 0 is not shown.
    if (!offer || offer->updateNumber <= host.DeclinedUpdate()) {
        return;
    }

    QWidget& window = host.UpdateDialogOwner();
    // The inner block destroys the dialog before the choice is carried out, since a download may
    // close its parent window.
    int choice = TFormPatch::PATCH_REMIND_LATER;
    {
        TFormPatch form(&window);
        form.LoadOffer(*offer);
        CentreOnWindow(form, window);
        choice = form.exec();
    }
    switch (choice) {
    case TFormPatch::PATCH_DONT_REMIND:
        host.SetDeclinedUpdate(offer->updateNumber);
        break;
    case TFormPatch::PATCH_DOWNLOAD:
        downloadUpdate(offer->downloadLink, window);
        break;
    default:
        break;
    }
    host.ShowUpdateStatus(QString());
}
