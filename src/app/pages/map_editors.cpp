/*
 * Keeps the map editors in one list and, at the same index of a second list, each editor's store
 * step and the lines it was last given. On a tick PushMonitorToEditors hands changed lines and
 * live values to the editors; an edit comes back through MapEditorChanged, which writes moved
 * lines into the image, runs the store step, commits the page and logs. The two directions meet in
 * state_.limitsChanged: taking a new line value sets a bit there, and the next tick passes the
 * lines on and clears it.
 */
#include "app/pages/map_editors.h"

#include "app/pages/page_host.h"
#include "common/button_pictures.h"
#include "common/named_bitmaps.h"
#include "common/qt_colour.h"
#include "mapedit/tab_keys.h"
#include "params/param_fields.h"

#include <QKeyEvent>
#include <algorithm>
#include <span>

// The limits-changed bits are handed to the editors as their repaint bits.
static_assert(LIMITS_REDRAW == REPAINT_REDRAW && LIMITS_RELAYOUT == REPAINT_LAYOUT);

namespace {

// The button pictures in the order of TTab::Bitmaps.
constexpr std::array<const char*, BITMAP_COUNT> BITMAP_NAMES = {
    "CLBRD_COPY",      "CLBRD_PAST", "CLBRD_COPY0", "CLBRD_PAST0", "CLBRD_COPYSHEET",
    "CLBRD_PASTSHEET", "BTTAB",      "BT2D",        "BT3D",        "BTCHK0",
    "BTCHK1",          "BT_G",       "BT_T",        "BT_P",        "BT_nP"};
// The first pictures are drawn on a background that becomes the button face.
constexpr int BITMAPS_ON_BUTTON_FACE = 9;
constexpr int GRAPH_3D_QUALITY = 4;

// Image bytes of the lines the user can drag in a graph.
constexpr int BASE_ADVANCE_BYTE = 203;
constexpr int LIMITER_BYTE = 172;
constexpr int START_LIMITER_BYTE = 173;
// The image holds the limiters in hundreds of rpm: byte 120 is a line at 12000 rpm. On the way
// back the division drops the rest, so a line dragged to 12070 is stored as 120 again.
constexpr int RPM_PER_LIMITER_STEP = 100;

constexpr int SENSOR_IAP = 2;
constexpr std::uint32_t LIVE_LOAD_FROM_IAP = 0x30;
constexpr int TP_WITHOUT_SENSOR = 100;

bool RoutedKey(int virtualKey)
{
    return virtualKey == 9 || virtualKey == 13 || virtualKey == 32 ||
           (virtualKey >= 37 && virtualKey <= 40);
}

} // namespace

std::uint8_t BaseAdvanceByte(std::int32_t line)
{
    // The clamp has to come before the cast: -3 cast straight to a byte would be 253.
    return static_cast<std::uint8_t>(
        std::clamp(line, field::BaseAdvance.shownMin, field::BaseAdvance.shownMax));
}

void ReplaceBitmapColor(QImage* bitmap, TColor from, TColor to)
{
    if (bitmap == nullptr || bitmap->isNull()) {
        return;
    }
    // The loop below reads whole QRgb pixels, which only fits 32-bit rows, so other formats are
    // converted first.
    if (bitmap->format() != QImage::Format_RGB32 && bitmap->format() != QImage::Format_ARGB32) {
        *bitmap = bitmap->convertToFormat(QImage::Format_ARGB32);
    }
    // Alpha is masked out of the comparison and kept in the result, so a half-transparent pixel of
    // the right colour is replaced and stays half-transparent.
    const QRgb fromPixel = QtRgb(from) & RGB_MASK;
    const QRgb toPixel = QtRgb(to);
    for (int y = 0; y < bitmap->height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bitmap->scanLine(y));
        for (int x = 0; x < bitmap->width(); ++x) {
            if ((line[x] & RGB_MASK) == fromPixel) {
                line[x] = (line[x] & ~RGB_MASK) | (toPixel & RGB_MASK);
            }
        }
    }
}

// `state` and `host` are kept as references and have to outlive this object.
MapEditors::MapEditors(ParamState& state, const PageHost& host,
                       std::function<void()> commitPageChanges)
    : state_(state), host_(host), commitPageChanges_(std::move(commitPageChanges))
{
}

void MapEditors::SetViewStateLogger(std::function<void()> logViewState)
{
    logViewState_ = std::move(logViewState);
}

void MapEditors::loadBitmaps()
{
    if (bitmapsLoaded_) {
        return;
    }
    // Set before the loop, so a picture that is not found stays empty and is not looked up again
    // for the next editor.
    bitmapsLoaded_ = true;
    for (int index = 0; index < BITMAP_COUNT; ++index) {
        const QImage* named = GetNamedBitmap(BITMAP_NAMES[index]);
        // The copy shares its pixels with the named picture only until the first write;
        // recolouring it therefore leaves the named picture as it was.
        bitmaps_[index] = named != nullptr ? *named : QImage();
        if (index < BITMAPS_ON_BUTTON_FACE) {
            ReplaceBitmapColor(&bitmaps_[index], BUTTON_PICTURE_BACKGROUND, clBtnFace);
        }
    }
}

TTab* MapEditors::CreateMapEditor(int ownerId, int width, int height, std::uint32_t options,
                                  QWidget* parent, StoreStep store)
{
    if (static_cast<int>(editors_.size()) >= MAX_EDITORS) {
        return nullptr;
    }
    loadBitmaps();
    auto* editor = new TTab(parent, width, height, options);
    editor->OwnerTag = ownerId;
    // All editors get the address of the same member, so a change through autoscroll() reaches
    // them without a push.
    editor->AutoscrollSetting = &autoscroll_;
    for (int index = 0; index < BITMAP_COUNT; ++index) {
        // The pointer leads into the member array bitmaps_, whose elements keep their place as
        // editors are added. A picture that was not found is passed as null.
        editor->setBitmap(index, bitmaps_[index].isNull() ? nullptr : &bitmaps_[index]);
    }
    editor->graph().Quality = GRAPH_3D_QUALITY;
    connect(editor, &TTab::MapEditorChanged, this, &MapEditors::MapEditorChanged);
    connect(editor, &QObject::destroyed, this, &MapEditors::forget);
    editors_.push_back(editor);
    // Pushed together with editors_, because an index into one list is used in the other. The
    // lines the new editor starts with count as given, so an edit before its first push does not
    // look like a dragged line.
    hosted_.push_back({std::move(store), linesOf(*editor)});
    // Makes the next tick push the image's lines, which the new editor does not have yet.
    state_.limitsChanged |= LIMITS_REDRAW;
    return editor;
}

void MapEditors::forget(QObject* editor)
{
    const auto found = std::find(editors_.begin(), editors_.end(), editor);
    if (found != editors_.end()) {
        // The index is worked out from `found`, so this entry goes first; erasing from editors_
        // invalidates the iterator.
        hosted_.erase(hosted_.begin() + (found - editors_.begin()));
        editors_.erase(found);
    }
}

TTab* MapEditors::FindEditor(int ownerId) const
{
    const auto found =
        std::find_if(editors_.begin(), editors_.end(),
                     [ownerId](const TTab* editor) { return editor->OwnerTag == ownerId; });
    // With a repeated owner id, the editor created first is returned.
    return found != editors_.end() ? *found : nullptr;
}

TTab* MapEditors::FocusedEditor() const
{
    const auto focused = std::find_if(editors_.begin(), editors_.end(),
                                      [](const TTab* editor) { return editor->hasFocus(); });
    return focused != editors_.end() ? *focused : nullptr;
}

void MapEditors::StepFocusedEditor(int step)
{
    if (TTab* focused = FocusedEditor()) {
        focused->StepSelection(step);
    }
}

bool MapEditors::ShortCut(const QKeyEvent& event)
{
    // RoutedKey knows virtual-key codes only, so the Qt key is translated before the test.
    const int virtualKey = VirtualKeyOf(event.key());
    if (!RoutedKey(virtualKey)) {
        return false;
    }
    TTab* focused = FocusedEditor();
    return focused != nullptr && focused->KeyPressed(virtualKey, 0, event.modifiers()) != 0;
}

MapEditors::Lines MapEditors::linesOf(const TTab& editor)
{
    return {editor.baseAdvance(), editor.limiterRpm(), editor.startLimiterRpm()};
}

MapEditors::Lines MapEditors::imageLines() const
{
    const ParamImage& image = state_.image;
    return {image.Adrb(BASE_ADVANCE_BYTE), image.Adrb(LIMITER_BYTE) * RPM_PER_LIMITER_STEP,
            image.Adrb(START_LIMITER_BYTE) * RPM_PER_LIMITER_STEP};
}

MapEditors::Hosted& MapEditors::hostedOf(const TTab& editor)
{
    const auto found = std::find(editors_.begin(), editors_.end(), &editor);
    // For an editor that is not listed the index equals the size, and at() throws instead of
    // reading past the end.
    return hosted_.at(static_cast<std::size_t>(found - editors_.begin()));
}

void MapEditors::pushLimits(TTab& editor, int bits)
{
    const Lines lines = imageLines();
    editor.setBaseAdvance(lines.baseAdvance);
    editor.setLimiterRpm(lines.limiterRpm);
    editor.setStartLimiterRpm(lines.startLimiterRpm);
    // Recorded from the same values the editor was handed, so TakeEditorLimits later sees a
    // difference only where the editor's line has moved since.
    hostedOf(editor).given = lines;
    editor.requestRepaint(bits);
}

void MapEditors::FollowImageLines()
{
    const Lines lines = imageLines();
    for (TTab* editor : editors_) {
        if (linesOf(*editor) != lines) {
            // The base-advance point is placed with the layout.
            pushLimits(*editor, LIMITS_REDRAW | LIMITS_RELAYOUT);
        } else {
            // Nothing to draw, but the record may be old: given 12000, dragged to 12500, and the
            // loaded image also says 12500. Without this the next notice would still count the
            // line as moved.
            hostedOf(*editor).given = lines;
        }
    }
}

void MapEditors::PushMonitorToEditors()
{
    const MonitorLiveValues& live = host_.liveValues();
    for (TTab* editor : editors_) {
        if (axisCopyRequest_) {
            // Only the sheets added hold break points.
            for (CSheet& sheet :
                 std::span(editor->Sheets).first(static_cast<std::size_t>(editor->SheetCount))) {
                sheet.AxisX.PreviousValues = sheet.AxisX.Values;
                sheet.AxisY.PreviousValues = sheet.AxisY.Values;
            }
        }
        // Done before inactive editors are skipped: the bits are cleared below, and an inactive
        // editor would otherwise come back with old lines.
        if (state_.limitsChanged != 0) {
            pushLimits(*editor, state_.limitsChanged);
        }
        if (editor->Active == 0) {
            continue;
        }
        editor->LiveSensorBits =
            (live.secondMap ? 1U : 0U) | (live.sensorMode == SENSOR_IAP ? LIVE_LOAD_FROM_IAP : 0U);
        editor->setLiveRpm(live.rpm);
        // Throttle arrives in tenths of a percent: 455 gives 45. A negative value stands for no
        // reading and gives 100.
        editor->LiveTp = live.throttleX10 < 0 ? TP_WITHOUT_SENSOR : live.throttleX10 / 10;
        editor->LiveIap = live.intakePressure;
        editor->Tick();
    }
    // Cleared after the loop, so that the bits reach the last editor as well as the first.
    state_.limitsChanged = 0;
}

void MapEditors::CommitPendingEdits()
{
    for (TTab* editor : editors_) {
        if (editor->EditorOpen != 0) {
            editor->CommitCellEdit();
        }
        // Called for open and closed editors alike; only the cell edit above depends on
        // EditorOpen.
        editor->CommitNow();
    }
}

void MapEditors::MapEditorChanged(TTab* editor)
{
    if (editor == nullptr) {
        return;
    }
    // The lines go first, so that the store step and the commit work on an image that already
    // holds them.
    TakeEditorLimits(*editor);
    RefreshAfterMapEdit(*editor);
}

void MapEditors::TakeEditorLimits(const TTab& editor)
{
    if (std::find(editors_.begin(), editors_.end(), &editor) == editors_.end()) {
        return;
    }
    ParamImage& image = state_.image;
    const Lines given = hostedOf(editor).given;
    const Lines shown = linesOf(editor);
    const auto take = [this, &image](int address, int value) {
        const auto byte = static_cast<std::uint8_t>(value);
        if (image.Adrb(address) != byte) {
            // Only a changed byte is announced to the other editors. A limiter dragged from 12000
            // to 12040 still gives 120 and causes no new layout.
            state_.limitsChanged |= LIMITS_RELAYOUT;
        }
        image.Adrb(address) = byte;
    };
    // Compared with what this editor was given, not with the image. If another editor has just
    // moved the limiter from 12000 to 13000, this one shows 12000 until the next tick; an edit
    // here finds 12000 equal to its given 12000 and leaves the 13000 in the image.
    if (shown.baseAdvance != given.baseAdvance) {
        take(BASE_ADVANCE_BYTE, BaseAdvanceByte(shown.baseAdvance));
    }
    if (shown.limiterRpm != given.limiterRpm) {
        take(LIMITER_BYTE, shown.limiterRpm / RPM_PER_LIMITER_STEP);
    }
    if (shown.startLimiterRpm != given.startLimiterRpm) {
        take(START_LIMITER_BYTE, shown.startLimiterRpm / RPM_PER_LIMITER_STEP);
    }
}

void MapEditors::RefreshAfterMapEdit(TTab& editor)
{
    const auto found = std::find(editors_.begin(), editors_.end(), &editor);
    if (found != editors_.end()) {
        const StoreStep& store = hosted_[found - editors_.begin()].store;
        // The store step is optional, and calling an empty std::function throws.
        if (store) {
            store();
        }
    }
    // Before SetInitialised(true) a notice still runs the store step and the logger; only this
    // commit is held back.
    if (initialised_) {
        commitPageChanges_();
    }
    if (logViewState_) {
        logViewState_();
    }
}

int MapEditors::editorOwnerTag(int editor) const
{
    // at() throws for an index outside the list. A negative one turns into a huge unsigned value
    // and throws too; the same holds for the two methods below.
    return editors_.at(static_cast<std::size_t>(editor))->OwnerTag;
}

int MapEditors::editorSheet(int editor) const
{
    return editors_.at(static_cast<std::size_t>(editor))->CurrentSheetIndex;
}

void MapEditors::selectEditorSheet(int editor, int sheet)
{
    editors_.at(static_cast<std::size_t>(editor))->SelectSheet(sheet);
}
