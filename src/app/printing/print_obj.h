#pragma once

#include "common/cobj.h"

#include <QPalette>
#include <QPointer>
#include <QWidget>

// What preparing a control for paper did to it.
constexpr int PRINT_ACTION_PRINT_MODE = 0;
constexpr int PRINT_ACTION_TRANSPARENT = 1;
constexpr int PRINT_ACTION_RECOLOURED = 2;
constexpr int PRINT_ACTION_HIDDEN = 3;

// One change made to a control for printing, with what undoing it needs.
class CPrintObj : public COBJ {
public:
    CPrintObj(QWidget* control, int kind, int action, const QPalette& oldColour = {},
              bool ownColour = false)
        : kind(kind), action(action), oldColour(oldColour), ownColour(ownColour), control(control)
    {
    }

    // PrintControlKind of the control; 0 for the fixed tool controls.
    int kind;
    int action;
    // The palette before recolouring, and whether the control had set one
    // itself (otherwise it goes back to inheriting its parent's).
    QPalette oldColour;
    bool ownColour;
    QPointer<QWidget> control;
    // Hidden, the control kept its room only for paper.
    bool roomKept = false;
};
