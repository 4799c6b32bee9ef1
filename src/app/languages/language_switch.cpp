/*
 * Puts the whole window into the current language. ApplyLanguage rebuilds the message table and
 * Qt's own translation, then goes through menus, hints and page captions, each driven by a table
 * of rows that name their controls. The page captions are a sequence of steps, some of which call
 * hooks that refill lists, so their order matters. Each Translate function reads LanguageIndex
 * itself, and TranslateMainForm relies on messages already built for that language.
 */
#include "app/languages/language_switch.h"

#include "app/bars/main_menu.h"
#include "app/languages/control_texts.h"
#include "app/languages/menu_texts.h"
#include "app/languages/page_captions.h"
#include "app/languages/qt_translation.h"
#include "app/widgets/named_child.h"
#include "common/language_text.h"

#include <QWidget>
#include <optional>

namespace {

QString chosenText(const CaptionRow& row, int language)
{
    return QString::fromStdString(PickText(row.text, language) + row.suffix);
}

// An empty hook is skipped, so callers set only those they need. The argument types are deduced
// from hook and values alike and must match exactly.
template <typename... Arguments>
void call(const std::function<void(Arguments...)>& hook, Arguments... arguments)
{
    if (hook) {
        hook(arguments...);
    }
}

// Shown as the program means it: not hidden by the program itself, whether or
// not the window is on screen yet.
bool isShown(const QObject& form, const char* name)
{
    // Asking relative to the window also counts a widget as hidden when a parent inside the window
    // is hidden.
    const QWidget* widget = NamedChildIfAny(form, name);
    return widget != nullptr && widget->isVisibleTo(widget->window());
}

// Visitor for the caption steps, with one overload per kind of step. It keeps references to its
// arguments, so it must not outlive the call that made it.
class CaptionWriter {
public:
    CaptionWriter(QObject& form, const MessageTable& messages, const LanguageHooks& hooks,
                  int language)
        : form_(form), messages_(messages), hooks_(hooks), language_(language)
    {
    }

    void operator()(const CaptionRow& row) const
    {
        for (QObject* control : FindControls(controls(), row.controls)) {
            SetControlCaption(*control, chosenText(row, language_));
        }
    }

    void operator()(const ItemsRow& row) const
    {
        // Empty lines are kept, so that line numbers and item numbers agree: "A\n\nC" gives three
        // items, the second one empty.
        const QStringList items =
            QString::fromStdString(PickText(row.lines, language_)).split(QLatin1Char('\n'));
        for (QObject* control : FindControls(controls(), row.controls)) {
            SetControlItems(*control, items);
        }
    }

    void operator()(const MessageCaptionRow& row) const
    {
        // Checked when the step runs, so hooks called by earlier steps can affect the outcome. A
        // null name means the caption is written unconditionally.
        if (row.onlyWhenShown != nullptr && !isShown(form_, row.onlyWhenShown)) {
            return;
        }
        const QString caption = QString::fromStdString(messages_.Message(row.message) + row.suffix);
        for (QObject* control : FindControls(controls(), row.controls)) {
            SetControlCaption(*control, caption);
        }
    }

    void operator()(const FillStep& step) const
    {
        // A page refilling its lists may delete and make controls.
        index_.reset();
        // The index was dropped above, so the next row that needs controls walks the form again
        // and finds the new ones.
        switch (step.fill) {
        case PageFill::InputFunctionGroups:
            call(hooks_.fillInputFunctionGroups);
            break;
        case PageFill::BikeCombo:
            call(hooks_.fillBikeCombo);
            break;
        case PageFill::SynchroCombos:
            call(hooks_.fillSynchroCombos);
            break;
        case PageFill::PowerOutFunctions:
            call(hooks_.fillPowerOutFunctions, step.output);
            break;
        }
    }

private:
    // The form's controls, found by one walk until a refill.
    const ControlIndex& controls() const
    {
        // Built on first use, so several refills in a row cost no walk between them. The visitor
        // is const, which is why the index is mutable.
        if (!index_) {
            index_.emplace(form_);
        }
        return *index_;
    }

    QObject& form_;
    const MessageTable& messages_;
    const LanguageHooks& hooks_;
    int language_;
    mutable std::optional<ControlIndex> index_;
};

} // namespace

// Messages are built first because page captions read them. updateComMenu follows TranslateMenus,
// so a caption it sets is not overwritten by the menu table.
void ApplyLanguage(QObject& form, MessageTable& messages, const LanguageHooks& hooks)
{
    messages.Build(LanguageIndex());
    UseQtTranslation(LanguageIndex());
    TranslateMenus(form);
    call(hooks.updateComMenu);
    TranslateHints(form);
    TranslateMainForm(form, messages, hooks);
}

void TranslateMenus(QObject& form)
{
    const int language = LanguageIndex();
    const ControlIndex controls(form);
    for (const CaptionRow& row : MenuCaptionTable()) {
        for (QObject* control : FindControls(controls, row.controls)) {
            SetControlCaption(*control, chosenText(row, language));
        }
    }
    for (QObject* control : FindControls(controls, "MenuPrintAll")) {
        control->setProperty("visible", true);
    }

    // The position in LANGUAGE_MENU_ITEMS is the language index: for language 1 the second item is
    // checked and the others are cleared. An item must be checkable before it can show a check
    // mark.
    for (int index = 0; index < static_cast<int>(LANGUAGE_MENU_ITEMS.size()); ++index) {
        for (QObject* control : FindControls(controls, LANGUAGE_MENU_ITEMS[index])) {
            control->setProperty("checkable", true);
            control->setProperty("checked", index == language);
        }
    }
}

void TranslateHints(QObject& form)
{
    const int language = LanguageIndex();
    // A fresh walk, because an index made before ApplyLanguage called updateComMenu would not know
    // controls created by that hook.
    const ControlIndex controls(form);
    for (const CaptionRow& row : HintTable()) {
        for (QObject* control : FindControls(controls, row.controls)) {
            SetControlHint(*control, chosenText(row, language));
        }
    }
}

void TranslateMainForm(QObject& form, const MessageTable& messages, const LanguageHooks& hooks)
{
    call(hooks.updateWindowTitle);
    const CaptionWriter writer(form, messages, hooks, LanguageIndex());
    // Runs strictly in table order: a caption written before a refill would be lost if the refill
    // replaced its control.
    for (const CaptionStep& step : PageCaptionSteps()) {
        std::visit(writer, step);
    }
    // Status slots and monitor are refreshed last, when all captions and lists are in the new
    // language.
    call(hooks.refreshStatusSlots);
    call(hooks.updateMonitor);
}
