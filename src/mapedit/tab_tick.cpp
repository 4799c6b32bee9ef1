#include "common/language_text.h"
#include "mapedit/tab.h"

namespace {

constexpr int CARET_PERIOD = 16;       // ticks; the caret shows in the first half
constexpr int GLYPH_REPEAT_DELAY = 16; // a held step glyph repeats from this tick on

} // namespace

void TTab::Tick()
{
    ++TickCounter;
    if (CurrentSheet == nullptr || Active == 0) {
        return;
    }
    sampleModifiers();
    if ((RequestedView & TAB_VIEW_2D) != 0 &&
        (ShiftDown != Graph.ShiftSeen || CtrlDown != Graph.CtrlSeen)) {
        RepaintRequest |= REPAINT_REDRAW; // the 2D hover marks follow Shift and Ctrl
    }
    Graph.ShiftSeen = ShiftDown;
    Graph.CtrlSeen = CtrlDown;

    if (HoverValid != 0 && HotGlyph != 0 && (PlusHeld != 0 || MinusHeld != 0) &&
        TickCounter - GlyphPressTick >= GLYPH_REPEAT_DELAY) {
        GlyphRepeated = 1;
        ApplyStep(PlusHeld != 0 ? 1 : -1);
    }
    if (EditorOpen != 0) {
        if (CaretBlink == 0 || CaretBlink == CARET_PERIOD / 2) {
            update();
        }
        CaretBlink = (CaretBlink + 1) % CARET_PERIOD;
    }
    if ((TickCounter & 2) != 0) {
        UpdateLiveCell();
        UpdateButtonStates(0);
    }
    for (const auto& [bar, command] :
         {std::pair{&HScroll, TAB_CMD_HSCROLL}, std::pair{&VScroll, TAB_CMD_VSCROLL}}) {
        const int result = bar->Tick();
        if ((result & SCROLL_MOVED) != 0) {
            ExecuteCommand(command);
        }
        if ((result & SCROLL_REDRAW) != 0) {
            RepaintRequest |= REPAINT_REDRAW;
        }
    }
    if (LanguageSeen != LanguageIndex()) {
        LanguageSeen = LanguageIndex();
        BuildButtonBar();
        RepaintRequest |= REPAINT_REDRAW;
    }
    CommitPendingChange();
    if (RepaintRequest != 0 && Rendering == 0) {
        Redraw();
    }
}
