#pragma once

#include "params/undo_ring.h"

struct WindowParts;

// The undo ring's view of the main window: the page dispatcher answers for
// the pages, the menu and the tool bar for their undo and "program after
// change" controls.
class WindowUndoHost : public UndoHost {
public:
    explicit WindowUndoHost(WindowParts& parts) : parts_(parts) {}

    int activePageIndex() const override;
    void saveSettings() override;
    void recordPcImage(const ParamImage& image) override;
    void loadActivePage() override;
    void showPage(int page) override;
    void setUndoControls(bool undoEnabled, bool redoEnabled) override;
    bool programAfterChange() const override;
    void focusProgramAfterChange() override;
    void requestProgramChanged() override;

private:
    WindowParts& parts_;
};
