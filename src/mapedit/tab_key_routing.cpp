#include "mapedit/tab.h"
#include "mapedit/tab_keys.h"

#include <QKeyEvent>

namespace {

constexpr int VK_SPACE = 32;
constexpr int VK_TAB = 9;
constexpr int VK_ENTER = 13;
constexpr int VK_FIRST_NAVIGATION = 33; // Page Up .. Down arrow
constexpr int VK_LAST_NAVIGATION = 40;
constexpr int VK_INSERT = 45;
constexpr int VK_DELETE = 46;

// The virtual-key code of a Qt key that the editor treats as a key rather
// than a character; 0 for the others.
int virtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_ENTER;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

// The character a key types: Backspace, Esc and Ctrl+letter as control codes.
int characterOf(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Backspace) {
        return KEY_BACKSPACE;
    }
    if (event.key() == Qt::Key_Escape) {
        return KEY_ESCAPE;
    }
    if ((event.modifiers() & Qt::ControlModifier) != 0 && event.key() >= Qt::Key_A &&
        event.key() <= Qt::Key_Z) {
        return event.key() - Qt::Key_A + 1;
    }
    const QString text = event.text();
    return text.size() == 1 && text.at(0).unicode() < 128 ? text.at(0).unicode() : 0;
}

bool isStepKey(const QKeyEvent& event)
{
    return event.text() == QLatin1String("+") || event.text() == QLatin1String("-");
}

} // namespace

// Every key pressed while the editor has the focus is offered here first,
// shortcuts and the keys the window routes itself included. A key going
// down ends the run of a held step key; only that key's own repeat (the
// one key that repeats) keeps it open.
bool TTab::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride &&
        !static_cast<const QKeyEvent*>(event)->isAutoRepeat()) {
        releaseStepKey();
    }
    return QWidget::event(event);
}

void TTab::keyPressEvent(QKeyEvent* event)
{
    const int virtualKey = virtualKeyOf(event->key());
    if (KeyPressed(virtualKey, virtualKey != 0 ? 0 : characterOf(*event), event->modifiers()) !=
        0) {
        // The first step of a held key waits for the key's repeat, which
        // comes later than the commit delay.
        if (!heldStepKey_ && isStepKey(*event) && PendingChanges != 0) {
            heldStepKey_ = HeldKey{event->nativeScanCode(), event->key()};
        }
        event->accept();
    } else {
        QWidget::keyPressEvent(event);
    }
}

// With several sheets Tab switches between them instead of leaving the control.
bool TTab::focusNextPrevChild(bool next)
{
    return SheetCount > 1 ? false : QWidget::focusNextPrevChild(next);
}

// Shift or Ctrl let go of alone still changes what the 2D graph's hover
// marks show. The step key let go of ends its run of steps, whatever it
// types by now: "=" when Shift went up first.
void TTab::keyReleaseEvent(QKeyEvent* event)
{
    takeModifiers(event->modifiers());
    if (!event->isAutoRepeat() && heldStepKey_ &&
        (heldStepKey_->scanCode != 0 ? event->nativeScanCode() == heldStepKey_->scanCode
                                     : event->key() == heldStepKey_->key)) {
        releaseStepKey();
    }
    QWidget::keyReleaseEvent(event);
}

int TTab::KeyPressed(int virtualKey, int character, Qt::KeyboardModifiers modifiers)
{
    takeModifiers(modifiers);
    int code = character;
    if (virtualKey == VK_SPACE || virtualKey == VK_TAB || virtualKey == VK_ENTER) {
        code = virtualKey;
    } else if ((virtualKey >= VK_FIRST_NAVIGATION && virtualKey <= VK_LAST_NAVIGATION) ||
               virtualKey == VK_INSERT || virtualKey == VK_DELETE) {
        code = virtualKey * 256;
    }
    if (code == 0 || CurrentSheet == nullptr) {
        return 0;
    }
    if (HandleCommandKey(code) != 0) {
        return 1;
    }
    if ((View & TAB_VIEW_TABLE) != 0 && KeyPressTable(code) != 0) {
        return 1;
    }
    return keyGraph(code);
}

int TTab::HandleCommandKey(int code)
{
    if (CurrentSheet == nullptr) {
        return 0;
    }
    switch (code) {
    case '+':
    case '-':
        if ((View & TAB_VIEW_TABLE) != 0 && EditorOpen != 0) {
            return 0; // the editor types it
        }
        StepSelection(code == '+' ? 1 : -1);
        return 1;
    case KEY_INSERT:
        if (CtrlDown != 0) {
            ExecuteCommand(TAB_CMD_COPY);
            return 1;
        }
        if (ShiftDown != 0) {
            ExecuteCommand(TAB_CMD_PASTE);
            return 1;
        }
        return 0;
    case KEY_COPY:
        ExecuteCommand(TAB_CMD_COPY);
        return 1;
    case KEY_PASTE:
        ExecuteCommand(TAB_CMD_PASTE);
        return 1;
    case KEY_TAB: {
        if (SheetCount <= 1) {
            return 0;
        }
        int next = CurrentSheetIndex + (ShiftDown != 0 ? -1 : 1);
        next = (next + SheetCount) % SheetCount;
        SelectSheet(CtrlDown != 0 ? PreviousSheetIndex : next);
        return 1;
    }
    default:
        return 0;
    }
}

int VirtualKeyOf(int qtKey)
{
    return virtualKeyOf(qtKey);
}
