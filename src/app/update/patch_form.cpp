/*
 * A dialog that shows the text of an update offer and closes with a PATCH_ result code telling the
 * caller what the user chose. The constructor builds the controls without content; LoadOffer then
 * fills in the text, links and captions, so it has to run before the dialog is shown. The click
 * handlers use the links LoadOffer stored, and ask for confirmation before acting on them.
 */
#include "app/update/patch_form.h"

#include "app/languages/caption_text.h"
#include "app/update/patch_list.h"
#include "app/update/rtf_plain_text.h"
#include "app/update/web_link.h"
#include "common/cp1250.h"
#include "common/language_text.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Places from the dialog's design: the text box, then a row of buttons.
constexpr int MARGIN = 8;
constexpr int TEXT_WIDTH = 633;
constexpr int TEXT_HEIGHT = 377;
constexpr int TEXT_TO_BUTTONS = 17;
constexpr int BUTTON_GAP = 6;
constexpr int BUTTON_HEIGHT = 25;
constexpr int TEXT_PIXELS = 15;

// Czech, or English in the other languages.
constexpr CaptionText CAPTION{"Update", "Update", "Aktualizace"};
constexpr CaptionText DOWNLOAD{"Download update", "Download update", "Stáhni aktualizaci"};
constexpr CaptionText GO_TO_WWW{"go to WWW", "go to WWW", "jdi na WWW"};
constexpr CaptionText CANCEL1{"Cancel (don't remind this update)",
                              "Cancel (don't remind this update)",
                              "Zpět (nepřipomínej tuto aktualizaci)"};
constexpr CaptionText CANCEL{"Cancel (remaind later)", "Cancel (remaind later)",
                             "Zpět (připomeň příště)"};

// Looks the language up at each call, so the captions follow the language set when an offer is
// loaded.
QString caption(const CaptionText& text)
{
    return QString::fromStdString(PickText(text, LanguageIndex()));
}

// The bytes are decoded to Unicode first, as the RTF conversion works on the decoded text.
QString offerText(const PatchOffer& offer)
{
    const QString text = DecodeUtf8OrCp1250(offer.text);
    return offer.rtf ? RtfToPlainText(text) : text;
}

} // namespace

TFormPatch::TFormPatch(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPatch"));
    setWindowTitle(QStringLiteral("FormPatch"));

    richEditPatch_ = new QTextEdit(this);
    richEditPatch_->setObjectName(QStringLiteral("RichEditPatch"));
    richEditPatch_->setReadOnly(true);
    richEditPatch_->setAcceptRichText(false);
    richEditPatch_->setMinimumSize(TEXT_WIDTH, TEXT_HEIGHT);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(TEXT_PIXELS);
    richEditPatch_->setFont(font);

    // The minimum widths fill the row exactly under the text box: 145 + 107 + 218 + 145 plus three
    // gaps of 6 make 633, which is TEXT_WIDTH. Changing one width or the gap breaks that
    // alignment.
    buttonDownload_ = addButton("ButtonPatchDownload", 145);
    buttonWww_ = addButton("ButtonPatchWWW", 107);
    buttonCancel1_ = addButton("ButtonPatchCancel1", 218);
    buttonCancel_ = addButton("ButtonPatchCancel", 145);
    buttonDownload_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(BUTTON_GAP);
    for (QPushButton* button : {buttonDownload_, buttonWww_, buttonCancel1_, buttonCancel_}) {
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    layout->setSpacing(TEXT_TO_BUTTONS);
    layout->addWidget(richEditPatch_);
    layout->addLayout(buttons);
    // The dialog keeps to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(buttonDownload_, &QPushButton::clicked, this, &TFormPatch::ButtonPatchDownloadClick);
    connect(buttonWww_, &QPushButton::clicked, this, &TFormPatch::ButtonPatchWWWClick);
    // Both cancel buttons close the dialog but differ in the result, which is how the caller
    // learns whether to offer this update again.
    connect(buttonCancel1_, &QPushButton::clicked, this, [this] { done(PATCH_DONT_REMIND); });
    connect(buttonCancel_, &QPushButton::clicked, this, [this] { done(PATCH_REMIND_LATER); });
}

QPushButton* TFormPatch::addButton(const char* name, int minimumWidth)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(minimumWidth, BUTTON_HEIGHT);
    // A hidden button keeps its place, so the others stay where they are.
    QSizePolicy policy = button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
    return button;
}

void TFormPatch::LoadOffer(const PatchOffer& offer)
{
    // Set as plain text, so that any markup in the offer shows as characters and is not
    // interpreted.
    richEditPatch_->setPlainText(offerText(offer));
    webLink_ = offer.webLink;
    downloadLink_ = offer.downloadLink;
    // A button whose link cannot be offered is hidden, and its handler is then out of the user's
    // reach.
    buttonDownload_->setVisible(IsOfferableLink(downloadLink_));
    buttonWww_->setVisible(IsOfferableLink(webLink_));

    buttonDownload_->setText(caption(DOWNLOAD));
    buttonWww_->setText(caption(GO_TO_WWW));
    buttonCancel1_->setText(caption(CANCEL1));
    buttonCancel_->setText(caption(CANCEL));
    setWindowTitle(caption(CAPTION));
    // Comes after the captions, since a text wider than its button's minimum makes the row, and
    // with it the dialog, wider.
    adjustSize();
}

// Qt calls this for Escape and for closing the window. Without the override both would end with
// QDialog::Rejected instead of the remind-later code.
void TFormPatch::reject()
{
    done(PATCH_REMIND_LATER);
}

void TFormPatch::ButtonPatchDownloadClick()
{
    // When the user declines, the dialog stays open and another button can still be chosen. The
    // download itself is left to the caller, who acts on the result.
    if (ConfirmWebLink(downloadLink_)) {
        done(PATCH_DOWNLOAD);
    }
}

void TFormPatch::ButtonPatchWWWClick()
{
    // The dialog stays open.
    if (ConfirmWebLink(webLink_)) {
        OpenWebLink(webLink_);
    }
}
