/*
 * Takes an offer from the downloaded list through the dialog to the user's answer.
 * ShowPatchOffer() gets the list and a fake host that keeps the declined number, the status texts
 * and a main window, while fake message boxes and a fake URL opener give the answers and note what
 * was opened. A PatchDialogUser must exist before the call, because it finds and clicks the dialog
 * while the call is still running. The later tests fill TFormPatch directly and check its buttons,
 * text and captions.
 */
#include "app/update/patch_offer.h"

#include "app/update/patch_form.h"
#include "app/update/patch_list.h"
#include "patch_dialog_user.h"
#include "qt_app_fixture.h"
#include "support/fake_message_boxes.h"
#include "support/fake_update_host.h"
#include "support/fake_url_opener.h"

#include <QPushButton>
#include <QTextEdit>

namespace {

using PatchOfferTest = QtAppTest;
using platform::MessageResult;

// A list whose one recommendation applies to any build.
QByteArray patchList(const std::string& attributes, const std::string& body)
{
    return QByteArray::fromStdString("<product class=\"VEXA4\" key=\"96\"><recommendation " +
                                     attributes + ">" + body + "</recommendation></product>");
}

// Has a web page but no download link; withDownload() adds one where a test needs it.
const std::string OFFER_BODY = "<english>Version 7 is out.</english>"
                               "<web>http://www.korvelan.example/news</web>";

std::string withDownload(const std::string& link)
{
    return OFFER_BODY + "<download>" + link + "</download>";
}

QPushButton* button(TFormPatch& form, const char* name)
{
    // findChild() gives null for an unknown name and the callers use the result at once, so the
    // names must match the form's.
    return form.findChild<QPushButton*>(QString::fromLatin1(name));
}

TEST_F(PatchOfferTest, DontRemindDeclinesTheUpdateAndOnlyANewerOneIsShownAgain)
{
    FakeUpdateHost host;
    // The odd width leaves a half when the dialog's width is even: for a dialog 400 wide, (1001 -
    // 400) / 2 is 300, not 300.5.
    host.window.setGeometry(100, 80, 1001, 700);
    {
        // The block ends this watcher before the next one starts on the same window.
        PatchDialogUser user(host.window, {"ButtonPatchCancel1"});
        ShowPatchOffer(patchList("update_number=\"7\"", OFFER_BODY), host);
        ASSERT_TRUE(user.shown);
        EXPECT_EQ(user.title, "Update");
        EXPECT_EQ(user.text, "Version 7 is out.");
        // Centred on the window, halves rounded toward zero.
        EXPECT_EQ(user.place.x(), 100 + (1001 - user.place.width()) / 2);
        EXPECT_EQ(user.place.y(), 80 + (700 - user.place.height()) / 2);
    }
    // The host keeps the declined number for the offers that follow: 7 and 6 are no longer shown,
    // 8 is.
    EXPECT_EQ(host.declined, 7);
    EXPECT_EQ(host.statusTexts, QStringList{QString()});

    for (const int number : {7, 6}) {
        PatchDialogUser user(host.window, {});
        ShowPatchOffer(patchList("update_number=\"" + std::to_string(number) + "\"", OFFER_BODY),
                       host);
        EXPECT_FALSE(user.shown) << number;
    }
    PatchDialogUser user(host.window, {"ButtonPatchCancel"});
    ShowPatchOffer(patchList("update_number=\"8\"", OFFER_BODY), host);
    EXPECT_TRUE(user.shown);
    EXPECT_EQ(host.declined, 7) << "remind later changes nothing";
}

TEST_F(PatchOfferTest, NothingIsShownWithoutANumberOrAnApplicableRecommendation)
{
    // The three lists fail for different reasons: no number, a range that ended before the build,
    // and a section for another product.
    const QByteArray lists[] = {
        patchList("from=\"2000_01_01\"", OFFER_BODY), // number 0 is never newer than none
        patchList("update_number=\"5\" to=\"2000_01_01\"", OFFER_BODY),
        "<product class=\"OTHER\" key=\"96\"><recommendation update_number=\"5\">"
        "</recommendation></product>",
    };
    for (const QByteArray& list : lists) {
        FakeUpdateHost host;
        PatchDialogUser user(host.window, {});
        ShowPatchOffer(list, host);
        EXPECT_FALSE(user.shown) << list.toStdString();
        EXPECT_TRUE(host.statusTexts.isEmpty()) << "the status text stays";
    }
}

struct DownloadCase {
    const char* link;
    const char* message;
};

TEST_F(PatchOfferTest, ConfirmedDownloadOpensTheLinkSaysWhatToDoAndCloses)
{
    const DownloadCase cases[] = {
        {"http://dl.korvelan.example/vexa4_setup.exe", "After downloading run new installer."},
        {"https://dl.korvelan.example/vexa4.zip",
         "After downloading store new version to suitable location instead of current version."},
    };
    for (const DownloadCase& c : cases) {
        SCOPED_TRACE(c.link);
        FakeUpdateHost host;
        // Shown first, so that finding it hidden at the end proves that the download closed the
        // program's window.
        host.window.show();
        FakeMessageBoxes boxes;
        // One answer is enough: the first box asks for confirmation, the second only tells what to
        // do with the downloaded file.
        boxes.answers = {MessageResult::Yes};
        FakeUrlOpener opener;
        PatchDialogUser user(host.window, {"ButtonPatchDownload"});
        ShowPatchOffer(patchList("update_number=\"7\"", withDownload(c.link)), host);

        // Checked with ASSERT because both entries are read by index below.
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_NE(boxes.shown[0].text.find(c.link), std::string::npos)
            << "the address is shown before it is opened";
        EXPECT_EQ(opener.opened, std::vector<std::string>{c.link});
        EXPECT_EQ(boxes.shown[1].caption, "Downloading");
        EXPECT_EQ(boxes.shown[1].text, c.message);
        EXPECT_FALSE(host.window.isVisible());
        // Downloading is not declining, so the number to skip stays as it was.
        EXPECT_EQ(host.declined, 0);
    }
}

TEST_F(PatchOfferTest, DownloadNotConfirmedOrNotOpenedKeepsTheProgramRunning)
{
    const std::string link = "http://dl.korvelan.example/vexa4_setup.exe";
    const QByteArray list = patchList("update_number=\"7\"", withDownload(link));
    FakeUpdateHost host;
    host.window.show();
    {
        FakeMessageBoxes boxes;
        boxes.answers = {MessageResult::No};
        FakeUrlOpener opener;
        PatchDialogUser user(host.window, {"ButtonPatchDownload", "ButtonPatchCancel"});
        ShowPatchOffer(list, host);
        // Answering No leaves the dialog open, so the second button can still be clicked, and that
        // one closes it.
        EXPECT_EQ(user.openAfterClick, (std::vector<bool>{true, false}));
        EXPECT_TRUE(opener.opened.empty());
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
    {
        FakeMessageBoxes boxes;
        boxes.answers = {MessageResult::Yes};
        FakeUrlOpener opener;
        // The user agrees but the address cannot be opened. The second box is then an error that
        // carries the link, and the main window has to stay.
        opener.succeeds = false;
        PatchDialogUser user(host.window, {"ButtonPatchDownload"});
        ShowPatchOffer(list, host);
        EXPECT_EQ(opener.opened, std::vector<std::string>{link});
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].caption, "Error");
        EXPECT_NE(boxes.shown[1].text.find(link), std::string::npos) << "to open by hand";
    }
    EXPECT_TRUE(host.window.isVisible());
}

TEST_F(PatchOfferTest, WebPageOpensAfterConfirmingAndTheDialogStays)
{
    FakeUpdateHost host;
    FakeMessageBoxes boxes;
    // The answers are used in order, one for each click: the first click opens nothing, and the
    // single address noted below belongs to the second.
    boxes.answers = {MessageResult::No, MessageResult::Yes};
    FakeUrlOpener opener;
    PatchDialogUser user(host.window, {"ButtonPatchWWW", "ButtonPatchWWW", "ButtonPatchCancel"});
    ShowPatchOffer(patchList("update_number=\"7\"", OFFER_BODY), host);

    EXPECT_EQ(user.openAfterClick, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(opener.opened, std::vector<std::string>{"http://www.korvelan.example/news"});
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text,
              "Open this address in the web browser?\n\nhttp://www.korvelan.example/news");
}

TEST_F(PatchOfferTest, OnlyWebAddressesAreOffered)
{
    // A link needs http or https, something after the slashes and no space. The same text goes
    // into both fields, so both buttons are held to one rule.
    const std::pair<const char*, bool> links[] = {
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///home/jan/.bashrc", false},
        {"ftp://dl.korvelan.example/vexa4.zip", false},
        {"http://", false},
        {"http://dl.korvelan.example/new version.zip", false},
        {"https://dl.korvelan.example/vexa4.zip", true},
    };
    for (const auto& [link, offered] : links) {
        TFormPatch form;
        PatchOffer offer;
        offer.webLink = link;
        offer.downloadLink = link;
        form.LoadOffer(offer);
        // The form is never shown here, so isVisible() would be false for every link; isHidden()
        // tells whether the button itself was taken away.
        EXPECT_EQ(!button(form, "ButtonPatchWWW")->isHidden(), offered) << link;
        EXPECT_EQ(!button(form, "ButtonPatchDownload")->isHidden(), offered) << link;
    }
}

TEST_F(PatchOfferTest, OfferTextIsShownAsPlainText)
{
    struct TextCase {
        const char* text;
        bool rtf;
        const char* shown;
    };
    // HTML is not interpreted, so tags and entities appear as typed. RTF is reduced to its text:
    // the font table goes, \'e1 becomes á and \par a line break. Other text is decoded from code
    // page 1250, where the byte E1 is also á.
    const TextCase cases[] = {
        {"<b>New</b> &amp; better", false, "<b>New</b> &amp; better"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 Nov\\'e1 verze\\par}", true, "Nová verze\n"},
        {"Nov\xE1 verze", false, "Nová verze"}, // code page 1250
    };
    for (const TextCase& c : cases) {
        PatchOffer offer;
        offer.text = c.text;
        // LoadOffer() gets the offer without the list parser before it, so the test sets the flag
        // itself.
        offer.rtf = c.rtf;
        TFormPatch form;
        form.LoadOffer(offer);
        EXPECT_EQ(form.findChild<QTextEdit*>("RichEditPatch")->toPlainText(),
                  QString::fromUtf8(c.shown));
    }
}

struct CaptionCase {
    int language;
    const char* name;
    const char* title;
    const char* download;
    const char* www;
    const char* dontRemind;
    const char* remindLater;
};

TEST_F(PatchOfferTest, CaptionsAreCzechOrEnglishAndNothingIsClipped)
{
    // German has no captions of its own and expects the English ones.
    const CaptionCase cases[] = {
        {LANGUAGE_ENGLISH, "english", "Update", "Download update", "go to WWW",
         "Cancel (don't remind this update)", "Cancel (remaind later)"},
        {LANGUAGE_GERMAN, "german", "Update", "Download update", "go to WWW",
         "Cancel (don't remind this update)", "Cancel (remaind later)"},
        {LANGUAGE_CZECH, "czech", "Aktualizace", "Stáhni aktualizaci", "jdi na WWW",
         "Zpět (nepřipomínej tuto aktualizaci)", "Zpět (připomeň příště)"},
    };
    PatchOffer offer;
    offer.text = "Korvelan patch VEXA4 Key=96 Ver=7";
    offer.webLink = "http://www.korvelan.example/";
    offer.downloadLink = "http://dl.korvelan.example/vexa4_setup.exe";
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The language is set before the form is built and filled, since the captions are chosen
        // from it.
        SetLanguageIndex(c.language);
        TFormPatch form;
        // Until an offer is loaded the title is only the form's name; LoadOffer() puts the caption
        // in.
        EXPECT_EQ(form.windowTitle(), "FormPatch");
        form.LoadOffer(offer);
        form.show();
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.title));
        const std::pair<const char*, const char*> buttons[] = {
            {"ButtonPatchDownload", c.download},
            {"ButtonPatchWWW", c.www},
            {"ButtonPatchCancel1", c.dontRemind},
            {"ButtonPatchCancel", c.remindLater},
        };
        for (const auto& [name, text] : buttons) {
            QPushButton* shown = button(form, name);
            EXPECT_EQ(shown->text(), QString::fromUtf8(text));
            // At least the preferred width means the caption fits its button, and the next check
            // keeps the whole button within the form. The Czech captions differ in length, so this
            // is tested for each language.
            EXPECT_GE(shown->width(), shown->sizeHint().width()) << name;
            EXPECT_TRUE(form.rect().contains(shown->geometry())) << name;
        }
        SaveScreenshotArtefact(form.grab().toImage(), QStringLiteral("patch_%1").arg(c.name));
    }
}

} // namespace
