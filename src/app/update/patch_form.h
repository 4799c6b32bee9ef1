#pragma once

#include <QDialog>
#include <string>

class QPushButton;
class QTextEdit;
struct PatchOffer;

// The update dialog: the offer's text and the choices download, go to the web
// page, do not remind of this update, remind later.
class TFormPatch : public QDialog {
    Q_OBJECT
public:
    // Results of exec().
    static constexpr int PATCH_DOWNLOAD = 1;
    static constexpr int PATCH_REMIND_LATER = 2; // also when the dialog is closed
    static constexpr int PATCH_DONT_REMIND = 3;

    explicit TFormPatch(QWidget* parent = nullptr);

    // Shows offer: its text as plain text (RTF reduced to its text), read-only;
    // the captions of the current language; the download and web buttons only
    // when their link is an http or https address.
    void LoadOffer(const PatchOffer& offer);

    const std::string& WebLink() const { return webLink_; }

    void reject() override;

private:
    QPushButton* addButton(const char* name, int minimumWidth);
    void ButtonPatchDownloadClick();
    void ButtonPatchWWWClick();

    QTextEdit* richEditPatch_ = nullptr;
    QPushButton* buttonDownload_ = nullptr;
    QPushButton* buttonWww_ = nullptr;
    QPushButton* buttonCancel1_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
    std::string webLink_;
    std::string downloadLink_;
};
