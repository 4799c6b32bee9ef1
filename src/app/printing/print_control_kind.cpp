#include "app/printing/print_control_kind.h"

#include <QMetaObject>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <array>
#include <cstring>

namespace {

struct ClassKind {
    const char* className;
    int kind;
};

// The classes that stand for each kind of control here. A spin box is the
// edit and its up-down arrows in one control; plain QFrame and QWidget stay
// out so that containers are walked through.
constexpr std::array<ClassKind, 16> CLASS_KINDS = {{
    {"QLabel", PRINT_KIND_LABEL},
    {"QAbstractSpinBox", PRINT_KIND_UP_DOWN},
    {"QRadioButton", PRINT_KIND_RADIO_BUTTON},
    {"RadioGroup", PRINT_KIND_RADIO_GROUP},
    {"QCheckBox", PRINT_KIND_CHECK_BOX},
    {"QComboBox", PRINT_KIND_COMBO_BOX},
    {"QPushButton", PRINT_KIND_BUTTON},
    {"QGroupBox", PRINT_KIND_GROUP_BOX},
    {"TTab", PRINT_KIND_MAP_EDITOR},
    {"QTabWidget", PRINT_KIND_PAGE_CONTROL},
    {"QProgressBar", PRINT_KIND_GAUGE},
    {"QLineEdit", PRINT_KIND_EDIT},
    {"QToolButton", PRINT_KIND_SPEED_BUTTON},
    {"QStatusBar", PRINT_KIND_STATUS_BAR},
    {"QTextEdit", PRINT_KIND_MEMO},
    {"QPlainTextEdit", PRINT_KIND_MEMO},
}};

bool isTabSheet(const QWidget& control)
{
    const auto* stack = qobject_cast<const QStackedWidget*>(control.parentWidget());
    const auto* pages =
        stack != nullptr ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
    return pages != nullptr && pages->indexOf(const_cast<QWidget*>(&control)) >= 0;
}

} // namespace

int PrintControlKind(const QWidget& control)
{
    if (isTabSheet(control)) {
        return PRINT_KIND_TAB_SHEET;
    }
    for (const QMetaObject* meta = control.metaObject(); meta != nullptr;
         meta = meta->superClass()) {
        for (const ClassKind& entry : CLASS_KINDS) {
            if (std::strcmp(meta->className(), entry.className) == 0) {
                return entry.kind;
            }
        }
    }
    return PRINT_KIND_OTHER;
}
