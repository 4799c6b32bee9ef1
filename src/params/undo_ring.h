#pragma once

#include "params/param_state.h"
#include "params/undo_compare.h"

#include <array>
#include <memory>
#include <optional>

// What the undo ring needs of the main window, the device session and the
// monitor recorder, besides the title and status slots of UnitComparisonHost.
// No shared base, so that one window can implement every host.
class UndoHost {
public:
    virtual ~UndoHost() = default;
    // ActivePageIndex of the page control.
    virtual int activePageIndex() const = 0;
    // SaveSettings: application.ini and default.ini.
    virtual void saveSettings() = 0;
    // Logs the image as a PC-image record into a running monitor recording.
    virtual void recordPcImage(const ParamImage& image) = 0;
    // Loads the active page's controls from the image.
    virtual void loadActivePage() = 0;
    // Switches the page control to page and runs its page change.
    virtual void showPage(int page) = 0;
    // Enables SpeedButtonZpet with MenuZpet, and SpeedButtonZnovu with MenuZnovu.
    virtual void setUndoControls(bool undoEnabled, bool redoEnabled) = 0;
    // CheckBoxProgHned, "program after change".
    virtual bool programAfterChange() const = 0;
    virtual void focusProgramAfterChange() = 0;
    // Posts SESSION_PROGRAM_CHANGED, which programs only the bytes marked in
    // ChangedMarks.
    virtual void requestProgramChanged() = 0;
};

inline constexpr int UNDO_SLOT_COUNT = 200;

// Every committed change of the image is kept as a snapshot in a ring of
// 200 slots, so that Undo and Redo can step through up to 199 changes.
class UndoRing {
public:
    UndoRing(ParamState& state, UndoHost& host, UnitComparisonHost& statusHost);

    // Starts the ring on the current image (after the settings and pages are loaded).
    void InitUndo();
    // After a committed and clamped change: marks the changed bytes and, if
    // any, stores a new snapshot and saves the settings.
    void RecordParamChange();
    // RecordParamChange, then programs the changed bytes when "program after
    // change" is on.
    void RecordParamChangeAndProgram();
    // SpeedButtonZpetClick / MenuZpet.
    void Undo();
    // SpeedButtonZnovuClick / MenuZnovu.
    void Redo();
    void UpdateUndoButtons();

    bool canUndo() const { return current_ != oldest_; }
    bool canRedo() const { return current_ != newest_; }
    // Whether the last recording or step changed at least one byte.
    bool changed() const { return changed_; }

private:
    struct Slot {
        ParamImage image;
        int page = 0;
    };

    void StoreUndoSnapshot();
    // Brings slot current_ into the image; source is the slot an Undo left.
    void ApplyUndoSnapshot(std::optional<int> source);
    void programIfChanged();

    ParamState& state_;
    UndoHost& host_;
    UnitComparisonHost& statusHost_;
    std::unique_ptr<std::array<Slot, UNDO_SLOT_COUNT>> slots_;
    int current_ = 0;
    int newest_ = 0;
    int oldest_ = 0;
    bool changed_ = false;
};
