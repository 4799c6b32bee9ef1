#pragma once

class QCheckBox;
class QPushButton;
class QToolBar;
class QToolButton;

// The main window's tool bar: the file and undo speed buttons, the device
// buttons and "program after change".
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
};

// Fills `bar` with the buttons, named as the commands and the language tables
// know them, with the captions they carry until the first language pass.
MainToolBar BuildMainToolBar(QToolBar& bar);
