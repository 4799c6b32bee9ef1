#include "app/bars/main_tool_bar.h"

#include "app/bars/main_menu.h"
#include "app/bars/tool_bar_pictures.h"
#include "app/languages/menu_texts.h"
#include "common/language_text.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace {

// A flat button showing `picture`. One that is the menu's `item` runs it and
// is enabled with it; the picture goes on the item, and the menu leaves it out.
QToolButton* addSpeedButton(QToolBar& bar, const char* name, ToolPicture picture,
                            QAction* item = nullptr)
{
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    if (item == nullptr) {
        button->setIcon(DrawToolPicture(picture));
    } else {
        item->setIcon(DrawToolPicture(picture));
        item->setIconVisibleInMenu(false);
        button->setDefaultAction(item);
    }
    button->setAutoRaise(true);
    // A flat speed button draws no focus: like the device buttons it takes
    // none, and Tab goes only where the user can see it.
    button->setFocusPolicy(Qt::NoFocus);
    bar.addWidget(button);
    return button;
}

// A device button that runs the menu's `item` and is enabled with it; it
// keeps a caption of its own, whose '&' makes its Alt key.
QPushButton* addButton(QToolBar& bar, const char* name, const char* caption, QAction& item)
{
    auto* button = new QPushButton(QString::fromUtf8(caption));
    button->setObjectName(QString::fromLatin1(name));
    // The menu's shortcut keys do the work; the button takes no focus of its
    // own, so a click leaves the focus (and an edit being typed) where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setEnabled(item.isEnabled());
    QObject::connect(button, &QPushButton::clicked, &item, &QAction::trigger);
    QObject::connect(&item, &QAction::enabledChanged, button, &QPushButton::setEnabled);
    bar.addWidget(button);
    return button;
}

// Room on each side of a device button's caption.
constexpr int CAPTION_PADDING = 12;

// Wide enough for the button's caption in any language, so that the bar does
// not shift when the language changes and no caption fills its button.
void fitEveryCaption(QPushButton& button)
{
    const QString name = button.objectName();
    int widest = 0;
    for (const CaptionRow& row : MenuCaptionTable()) {
        if (!QString::fromLatin1(row.controls).split(QLatin1Char(' ')).contains(name)) {
            continue;
        }
        for (const int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
            QString caption = QString::fromStdString(PickText(row.text, language) + row.suffix);
            caption.remove(QLatin1Char('&'));
            widest = std::max(widest, button.fontMetrics().horizontalAdvance(caption));
        }
    }
    button.setMinimumWidth(widest + 2 * CAPTION_PADDING);
}

} // namespace

MainToolBar BuildMainToolBar(QToolBar& bar, const MainMenu& menu)
{
    bar.setObjectName(QStringLiteral("ToolBar1"));
    bar.setMovable(false);
    bar.setFloatable(false);
    MainToolBar tools;
    tools.SpeedButtonNew = addSpeedButton(bar, "SpeedButtonNew", ToolPicture::New);
    tools.SpeedButtonOpen = addSpeedButton(bar, "SpeedButtonOpen", ToolPicture::Open);
    tools.SpeedButtonSave = addSpeedButton(bar, "SpeedButtonSave", ToolPicture::Save);
    tools.SpeedButtonPrint =
        addSpeedButton(bar, "SpeedButtonPrint", ToolPicture::Print, menu.MenuPrint);
    bar.addSeparator();
    tools.SpeedButtonZpet =
        addSpeedButton(bar, "SpeedButtonZpet", ToolPicture::Undo, menu.MenuZpet);
    tools.SpeedButtonZnovu =
        addSpeedButton(bar, "SpeedButtonZnovu", ToolPicture::Redo, menu.MenuZnovu);
    bar.addSeparator();
    tools.ButtonRead = addButton(bar, "ButtonRead", "&Read", *menu.MenuRead);
    tools.ButtonVerify = addButton(bar, "ButtonVerify", "&Verify", *menu.MenuVerify);
    tools.ButtonProgram = addButton(bar, "ButtonProgram", "&Program", *menu.MenuProgram);
    for (QPushButton* button : {tools.ButtonRead, tools.ButtonVerify, tools.ButtonProgram}) {
        fitEveryCaption(*button);
    }
    bar.addSeparator();
    tools.CheckBoxProgHned = new QCheckBox(QStringLiteral("Programming after change"));
    tools.CheckBoxProgHned->setObjectName(QStringLiteral("CheckBoxProgHned"));
    bar.addWidget(tools.CheckBoxProgHned);
    tools.showProgramAfterChangeColour();
    return tools;
}

bool MainToolBar::programAfterChange() const
{
    return CheckBoxProgHned->isChecked();
}

void MainToolBar::focusProgramAfterChange() const
{
    CheckBoxProgHned->setFocus();
}

void MainToolBar::showProgramAfterChangeColour() const
{
    // The style's own focus mark shows only after a Tab, and the red fill
    // would hide it anyway; the focus goes to this box after every Undo, so
    // it draws a black frame of its own while it has the focus. The
    // frame's room is kept without the focus, so the box keeps its size.
    const QString fill = CheckBoxProgHned->isChecked()
                             ? QStringLiteral("background-color: red; border: 1px solid red;")
                             : QStringLiteral("border: 1px solid transparent;");
    CheckBoxProgHned->setStyleSheet(QStringLiteral("QCheckBox { %1 }"
                                                   "QCheckBox:focus { border: 1px solid black; }")
                                        .arg(fill));
}
