/*
 * Fills a tool bar from left to right with icon buttons, captioned push buttons and one check box,
 * parted by separators, and hands back pointers to them. The order of the calls is the order on
 * screen. Nothing is connected here: the caller wires the controls through the returned struct or
 * finds them by object name.
 */
#include "app/main_tool_bar.h"

#include "app/tool_bar_pictures.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace {

// The button is made without a parent; addWidget gives it to the bar, which deletes it with
// itself. The returned pointer is therefore borrowed.
QToolButton* addSpeedButton(QToolBar& bar, const char* name, ToolPicture picture)
{
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(DrawToolPicture(picture));
    button->setAutoRaise(true);
    bar.addWidget(button);
    return button;
}

QPushButton* addButton(QToolBar& bar, const char* name, const char* caption)
{
    // An ampersand in the caption marks the next letter as the Alt key mnemonic.
    auto* button = new QPushButton(QString::fromUtf8(caption));
    button->setObjectName(QString::fromLatin1(name));
    // The menu's shortcut keys do the work; the button takes no focus of its
    // own, so a click leaves the focus (and an edit being typed) where it was.
    button->setFocusPolicy(Qt::NoFocus);
    bar.addWidget(button);
    return button;
}

} // namespace

// The returned struct owns nothing: its pointers hold as long as the bar and its widgets live, and
// copying it copies just the pointers.
MainToolBar BuildMainToolBar(QToolBar& bar)
{
    bar.setObjectName(QStringLiteral("ToolBar1"));
    bar.setMovable(false);
    bar.setFloatable(false);
    MainToolBar tools;
    tools.SpeedButtonNew = addSpeedButton(bar, "SpeedButtonNew", ToolPicture::New);
    tools.SpeedButtonOpen = addSpeedButton(bar, "SpeedButtonOpen", ToolPicture::Open);
    tools.SpeedButtonSave = addSpeedButton(bar, "SpeedButtonSave", ToolPicture::Save);
    tools.SpeedButtonPrint = addSpeedButton(bar, "SpeedButtonPrint", ToolPicture::Print);
    bar.addSeparator();
    tools.SpeedButtonZpet = addSpeedButton(bar, "SpeedButtonZpet", ToolPicture::Undo);
    tools.SpeedButtonZnovu = addSpeedButton(bar, "SpeedButtonZnovu", ToolPicture::Redo);
    bar.addSeparator();
    tools.ButtonRead = addButton(bar, "ButtonRead", "&Read");
    tools.ButtonVerify = addButton(bar, "ButtonVerify", "&Verify");
    tools.ButtonProgram = addButton(bar, "ButtonProgram", "&Program");
    bar.addSeparator();
    tools.CheckBoxProgHned = new QCheckBox(QStringLiteral("Programming after change"));
    tools.CheckBoxProgHned->setObjectName(QStringLiteral("CheckBoxProgHned"));
    bar.addWidget(tools.CheckBoxProgHned);
    return tools;
}
