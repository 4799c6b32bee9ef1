#pragma once

struct MainMenu;
class QCheckBox;
class QPushButton;
class QToolBar;
class QToolButton;

// The main window's tool bar: the file and undo speed buttons, the device
// buttons and "program after change". Print, Undo, Redo, Read, Verify and
// Program are the menu's own items: a button runs its item and is enabled
// with it.
struct MainToolBar {
    QToolButton* SpeedButtonNew = nullptr;
    QToolButton* SpeedButtonOpen = nullptr;
    QToolButton* SpeedButtonSave = nullptr;
    QToolButton* SpeedButtonPrint = nullptr;
    QToolButton* SpeedButtonZpet = nullptr;
    QToolButton* SpeedButtonZnovu = nullptr;
    QPushButton* ButtonRead = nullptr;
    QPushButton* ButtonVerify = nullptr;
    QPushButton* ButtonProgram = nullptr;
    QCheckBox* CheckBoxProgHned = nullptr;

    // "Program after change": every committed change goes to the unit at once.
    bool programAfterChange() const;
    // The focus to CheckBoxProgHned, so that an edit being typed in commits.
    void focusProgramAfterChange() const;
    // CheckBoxProgHned is red while checked, the button face otherwise.
    void showProgramAfterChangeColour() const;
};

// Fills `bar` with the buttons, named as the commands and the language tables
// know them, with the captions they carry until the first language pass; the
// buttons of `menu`'s commands take their items.
MainToolBar BuildMainToolBar(QToolBar& bar, const MainMenu& menu);
