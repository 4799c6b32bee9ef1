#pragma once

#include "app/languages/caption_text.h"
#include "app/pages/control_binding.h"
#include "app/pages/control_changes.h"
#include "app/pages/page_host.h"
#include "params/param_state.h"

#include <QWidget>
#include <span>
#include <utility>
#include <vector>

// The least height of a page's large map editor: its table, graph and side
// captions stay whole, and a smaller page scrolls instead.
inline constexpr int MAP_EDITOR_MIN_HEIGHT = 280;

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class MapEditors;
class ParamSpinBox;
class RadioGroup;

// What every page works on: the window's parameter state, the window
// itself, and the one commit path of user changes.
struct PageContext {
    ParamState& state;
    PageHost& host;
    ControlChanges& changes;
    MapEditors& editors;
};

// A tab sheet of parameters with its four routines: Create (fill its lists
// once, at start), Read (controls to image), Load (image to controls) and
// Visibility (show and enable controls by the current values). Its contents
// scroll when the window is too small for them.
class ParameterPage : public QWidget {
    Q_OBJECT
public:
    ParameterPage(const PageContext& context, const char* tabSheetName, QWidget* parent = nullptr);

    virtual void Create() {}
    virtual void Read() = 0;
    virtual void Load() = 0;
    virtual void UpdateVisibility() = 0;

    // Every spin box of the page takes the text being typed in it, so that
    // a value not yet confirmed by Enter or by leaving the box is read too.
    void TakeTypedText();

    // The spin boxes of the page and what they are bound to, coded ones included.
    std::span<const SpinBinding> spinBindings() const { return bindings_; }

protected:
    // The widget the page's own layout goes on.
    QWidget& content() { return *content_; }
    ParamImage& image() { return context_.state.image; }
    const PageContext& context() const { return context_; }

    // Controls named as the tables name them, reporting the user's changes.
    // A spin box whose field is coded (bits besides the value) is not
    // `plain`: the page reads and loads it itself.
    ParamSpinBox* addSpinBox(const SpinBinding& binding, bool plain = true);
    // A check box bound to a byte field (checked while the byte is not 0),
    // or, without a field, one the page reads and loads itself.
    QCheckBox* addCheckBox(const char* name, const ParamField* field = nullptr);
    RadioGroup* addRadioGroup(const char* name, int columns = 1);
    QRadioButton* addRadioButton(const char* name);
    static QLabel* addLabel(QWidget* parent, const char* name);
    static QPushButton* addButton(QWidget* parent, const char* name);
    static QGroupBox* addGroupBox(QWidget* parent, const char* name);

    // The spin box bound by name; the name must be in the page's bindings.
    ParamSpinBox& spinBox(const char* name) const;
    // Tightens every layout of the page, so that a page of many controls
    // fits the window; called once the page is built.
    void compactLayouts();

    // Every bound spin box and check box from or into the image.
    void loadBoundControls();
    void readBoundControls();

    // Reports a change of `control` unless the program itself is writing.
    void reportChange(const QObject* control, int flag);

    // Enter on a check box or radio button, which the control itself
    // ignores: commits at once and moves the focus on, as in an edit.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A page turned away stays the active page until it has hidden: a map
    // edit still within its delay is committed as a change of this page.
    void hideEvent(QHideEvent* event) override;

private:
    PageContext context_;
    QWidget* content_;
    std::vector<SpinBinding> bindings_;
    std::vector<ParamSpinBox*> spinBoxes_;
    std::vector<bool> plain_;
    std::vector<std::pair<QCheckBox*, const ParamField*>> checkBoxes_;
};

// A caption label and its control as one row of a grid: the label on the
// left, the control on the right, so that stacked groups line up.
void AddGridRow(QGridLayout& grid, QLabel* label, QWidget* control);

// Texts of the form that the language switch leaves alone.
void ApplyFixedTexts(QWidget& page, std::span<const CaptionRow> rows);
