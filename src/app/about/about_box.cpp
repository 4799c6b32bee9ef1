/*
 * Builds the About box in two steps: the constructor creates empty named labels and fills in the
 * build data, and the layout step gives them text, font and place. Both walk the same table and
 * find the labels again by object name, so a name must match in the table and in each lookup.
 * Layout runs on every showing, which lets the title follow the language set at that moment. A
 * click on the OK label reaches the dialog through an event filter and ends the modal loop.
 */
#include "app/about/about_box.h"

#include "app/about/build_stamp.h"
#include "app/about/maker_logo.h"
#include "app/languages/status_texts.h"
#include "app/widgets/centre_on_screen.h"
#include "app/widgets/named_child.h"
#include "common/language_text.h"
#include "common/program_version.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

namespace {

constexpr int CLIENT_WIDTH = 342;
constexpr int CLIENT_HEIGHT = 420;
constexpr QRect LOGO_PLACE(32, 72, 161, 81);

struct LabelPlace {
    const char* name;
    int left, top, width, height;
    int fontPixels;
    const char* text; // nullptr: filled when the box is created
};

// Left, top, width, height and font size are in pixels, in the order of LabelPlace. Width and
// height are minimums, since layout lets a label grow with its text.
const LabelPlace LABEL_PLACES[] = {
    {"LabelAbout", 16, 24, 231, 20, 16, "Programm for setting of ignition"},
    {"Label2", 32, 180, 119, 20, 16, "Korvelan Ignitions"},
    {"Label3", 32, 205, 130, 20, 16, "Dílenská 7"},
    {"Label4", 32, 230, 106, 20, 16, "100 00 Ukázkov"},
    {"Label5", 32, 255, 117, 20, 16, "Czech Republic"},
    {"Label9", 32, 291, 211, 20, 16, "e-mail: info@korvelan.example"},
    {"Label10", 32, 316, 196, 20, 16, "www.korvelan.example"},
    {"LabelDate", 32, 350, 100, 13, 11, nullptr},
    {"LabelTime", 32, 370, 100, 13, 11, nullptr},
    {"LabelExit", 272, 368, 35, 29, 23, "OK"},
    {"LabelRsKey", 32, 391, 120, 13, 11, nullptr},
};

// One caption in three languages, of which SelectLanguageText picks one when the box is laid out.
constexpr const char* CAPTION = "###About VEX-A4##Über Programm VEX-A4##O programu VEX-A4";

} // namespace

TFormAbout::TFormAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormAbout"));
    setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    // The labels must exist before the lookups by name below.
    for (const LabelPlace& place : LABEL_PLACES) {
        addLabel(place.name);
    }
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Image1"));

    NamedChild<QLabel>(*this, "LabelDate").setText(QString::fromStdString(BuildDate()));
    NamedChild<QLabel>(*this, "LabelTime").setText(QString::fromStdString(BuildTime()));
    NamedChild<QLabel>(*this, "LabelRsKey")
        .setText(QStringLiteral("Version - %1.%2").arg(PROGRAM_VERSION).arg(PROGRAM_SUBVERSION));

    labelExit_ = &NamedChild<QLabel>(*this, "LabelExit");
    labelExit_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so its mouse events are watched instead.
    labelExit_->installEventFilter(this);

    CentreOnScreen(*this);
}

void TFormAbout::addLabel(const char* name)
{
    // The dialog is the parent and deletes the label with itself.
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
}

void TFormAbout::LayOutAbout(int /*edition: one layout serves every edition*/)
{
    setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    // The labels inherit the palette set here, so they show black on white under a dark desktop
    // theme too.
    setAutoFillBackground(true);
    setWindowTitle(QString::fromStdString(SelectLanguageText(CAPTION)));

    for (const LabelPlace& place : LABEL_PLACES) {
        QLabel& label = NamedChild<QLabel>(*this, place.name);
        // The date, time and version labels keep the text that the constructor gave them.
        if (place.text != nullptr) {
            label.setText(QString::fromUtf8(place.text));
        }
        QFont font = label.font();
        font.setPixelSize(place.fontPixels);
        // Text and font must be set before sizeHint is asked, as it measures with both.
        label.setFont(font);
        // Labels size to their text, as far as the box reaches.
        const int width =
            std::min(std::max(place.width, label.sizeHint().width()), CLIENT_WIDTH - place.left);
        // The right edge stays in the box: LabelExit at left 272 may widen from 35 to at most 342
        // - 272 = 70 pixels.
        label.setGeometry(place.left, place.top, width,
                          std::max(place.height, label.sizeHint().height()));
        label.show();
    }

    QLabel& logo = NamedChild<QLabel>(*this, "Image1");
    logo.setPixmap(DrawMakerLogo(LOGO_PLACE.width(), LOGO_PLACE.height()));
    logo.setGeometry(LOGO_PLACE);
    logo.show();
}

void TFormAbout::ShowAbout(int edition)
{
    LayOutAbout(edition);
    exec();
}

void TFormAbout::Button1Click()
{
    accept();
}

bool TFormAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release of the left button, as a push button does. Returning true ends the
    // handling of that event; everything else goes on to QDialog.
    if (watched == labelExit_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Button1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
