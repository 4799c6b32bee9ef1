#pragma once

#include "common/colors.h"
#include "mapedit/tab.h"
#include "params/param_state.h"

#include <QImage>
#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class PageHost;
class QKeyEvent;
class QWidget;

// The base advance line as its byte holds it. The line can be dragged below
// 0 in a graph; a byte would wrap that round to the top of the range, so it
// is held within the field's own.
std::uint8_t BaseAdvanceByte(std::int32_t line);

// Every pixel of `bitmap` equal to `from` becomes `to`; nothing for a null one.
void ReplaceBitmapColor(QImage* bitmap, TColor from, TColor to);

// Owns the window's map editors: creates them with one common set-up, feeds
// them the live operating point and the base advance and limiter lines once
// per tick, routes the editing keys to the focused one, and turns their
// change notices into the image and the page commit.
class MapEditors : public QObject {
    Q_OBJECT
public:
    static constexpr int MAX_EDITORS = 40;
    // Run after an edit in one editor, before the commit: the editor's
    // contents into the image (the page's own store step).
    using StoreStep = std::function<void()>;

    // `commitPageChanges` is the dispatcher's commit of the active page.
    MapEditors(ParamState& state, const PageHost& host, std::function<void()> commitPageChanges);

    // The new editor, or null when MAX_EDITORS exist. `store` runs on each of
    // its change notices.
    TTab* CreateMapEditor(int ownerId, int width, int height, std::uint32_t options,
                          QWidget* parent, StoreStep store = {});

    // The window is up: from now on a change notice commits.
    void SetInitialised(bool initialised) { initialised_ = initialised; }
    // Runs after every change notice (the recorder's view-state record).
    void SetViewStateLogger(std::function<void()> logViewState);

    // Tab, Enter, Space and the arrows (virtual-key codes 9, 13, 32, 37..40)
    // go to the first focused editor; true when it took the key. Other keys
    // and an unfocused set of editors pass. The editor reads Shift and Ctrl
    // from the event.
    bool ShortCut(const QKeyEvent& event);
    // Advance - and +: the first focused editor steps its selection by
    // `step`; without a focused editor nothing happens.
    void StepFocusedEditor(int step);

    // Once per timer tick, after the pending control commit.
    void PushMonitorToEditors();
    // What every editor holds and has not yet reported is committed now: a
    // cell being typed, steps still within their delay.
    void CommitPendingEdits();

    // LoadPages (all): from now on every tick copies the break points into
    // each axis's PreviousValues.
    void RequestAxisCopy() { axisCopyRequest_ = true; }
    int limitsChanged() const { return state_.limitsChanged; }
    // After the image changed (the pages were loaded from it): every editor
    // whose lines differ from the image's takes them and draws them at once.
    void FollowImageLines();

    // The change notice of an editor: its lines into the image, its store
    // step, the commit.
    void MapEditorChanged(TTab* editor);
    // Only the lines the user moved in this editor go into the image: the
    // others may still wait for the image's latest values.
    void TakeEditorLimits(const TTab& editor);
    void RefreshAfterMapEdit(TTab& editor);

    std::span<TTab* const> editors() const { return editors_; }
    // The view state of the editors, in creation order: the owner id and the
    // sheet shown (CurrentSheetIndex) of each.
    int editorCount() const { return static_cast<int>(editors_.size()); }
    int editorOwnerTag(int editor) const;
    int editorSheet(int editor) const;
    // TTab::SelectSheet of the editor; a sheet it does not have is ignored.
    void selectEditorSheet(int editor, int sheet);
    // The editor with that owner id, null when none.
    TTab* FindEditor(int ownerId) const;
    // The one autoscroll setting all editors read.
    int& autoscroll() { return autoscroll_; }

private:
    // The lines an editor can show and the user can drag: base advance
    // (raw degrees), limiter and start limiter (rpm).
    struct Lines {
        std::int32_t baseAdvance = 0;
        std::int32_t limiterRpm = 0;
        std::int32_t startLimiterRpm = 0;
        bool operator==(const Lines&) const = default;
    };
    // An editor's own set-up: its store step and the lines it was last
    // given, which tell a line the user moved from one that merely waits.
    struct Hosted {
        StoreStep store;
        Lines given;
    };

    static Lines linesOf(const TTab& editor);
    Lines imageLines() const;
    Hosted& hostedOf(const TTab& editor);
    TTab* FocusedEditor() const;
    void pushLimits(TTab& editor, int bits);
    void loadBitmaps();
    void forget(QObject* editor);

    ParamState& state_;
    const PageHost& host_;
    std::function<void()> commitPageChanges_;
    std::function<void()> logViewState_;
    std::vector<TTab*> editors_;
    std::vector<Hosted> hosted_; // in the order of editors_
    std::array<QImage, BITMAP_COUNT> bitmaps_;
    bool bitmapsLoaded_ = false;
    int autoscroll_ = 0;
    bool axisCopyRequest_ = false;
    bool initialised_ = false;
};
