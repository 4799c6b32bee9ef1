/*
 * Compares two sets: the control names held in the text, binding, sheet and monitor tables, and
 * the controls found in the built pages. The first test goes from table to control and finds names
 * that are missing or used twice. The second goes from control to table and finds visible text
 * that no table would translate. Both rely on tableNames, so a new table of names has to be added
 * there or its controls are reported as unknown.
 */
#include "app/languages/message_table.h"
#include "app/live/monitor_rows.h"
#include "app/pages/advance_page.h"
#include "app/pages/advance_texts.h"
#include "app/pages/bike_page.h"
#include "app/pages/bike_texts.h"
#include "app/pages/caption_group_box.h"
#include "app/pages/misc_page.h"
#include "app/pages/misc_texts.h"
#include "app/pages/page_table.h"
#include "app/pages/power_out_page.h"
#include "app/pages/power_out_texts.h"
#include "app/pages/radio_group.h"
#include "app/pages/servo_page.h"
#include "app/pages/servo_texts.h"
#include "app/pages/test_page.h"
#include "app/pages/test_texts.h"
#include "page_fixture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <set>

namespace {

class PageWalk : public PageTest {
protected:
    // Every control name the pages' text and binding tables hold.
    std::set<QString> tableNames() const
    {
        // A set, because the same control may be named in several tables, for instance for its
        // caption and for its value.
        std::set<QString> names;
        // One table entry may name several controls separated by spaces, and each is added on its
        // own.
        const auto addNames = [&names](const char* list) {
            for (const QString& name :
                 QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                names.insert(name);
            }
        };
        for (auto steps : {MiscCaptionSteps(), BikeCaptionSteps(), AdvanceCaptionSteps(),
                           PowerOutCaptionSteps(), ServoCaptionSteps(), TestCaptionSteps()}) {
            for (const CaptionStep& step : steps) {
                std::visit(
                    [&](const auto& row) {
                        // The steps are a variant of row types. A FillStep is left out at compile
                        // time, so it needs no member called controls.
                        if constexpr (!std::is_same_v<std::decay_t<decltype(row)>, FillStep>) {
                            addNames(row.controls);
                        }
                    },
                    step);
            }
        }
        for (auto rows :
             {MiscFixedTexts(), AdvanceFixedTexts(), PowerOutFixedTexts(), TestFixedTexts()}) {
            for (const CaptionRow& row : rows) {
                addNames(row.controls);
            }
        }
        for (ParameterPage* page : std::initializer_list<ParameterPage*>{
                 &dispatcher->miscPage(), &dispatcher->bikePage(), &dispatcher->advancePage(),
                 &dispatcher->powerOutPage(), &dispatcher->servoPage(), &dispatcher->testPage()}) {
            for (const SpinBinding& binding : page->spinBindings()) {
                addNames(binding.name);
            }
        }
        for (const PageSheet& sheet : PAGE_SHEETS) {
            addNames(sheet.name);
        }
        // The monitor writes these on the Test page.
        for (const MonitorRow& row : MonitorRows()) {
            // Rows shown elsewhere are skipped; their controls are not looked for in the page
            // control.
            if (row.place == MonitorPlace::TestPage) {
                addNames(row.control);
            }
        }
        // Captioned by the refill of their function lists.
        addNames("RadioGroupPOut1 RadioGroupPOut2");
        return names;
    }
};

TEST_F(PageWalk, EveryNameInTheTablesIsExactlyOneControl)
{
    for (const QString& name : tableNames()) {
        // Nought means a misspelt name or a control that was not built. Two would be as bad, since
        // a lookup by name returns just one of them and the other would be left without its text.
        // The search goes through all levels below the page control.
        EXPECT_EQ(pageControl->findChildren<QObject*>(name).size(), 1) << name.toStdString();
    }
}

// A control showing text that no table names would keep whatever text it
// was built with, in every language.
TEST_F(PageWalk, EveryControlThatShowsTextIsInATable)
{
    LanguageHooks hooks;
    dispatcher->ConnectLanguageHooks(hooks);
    MessageTable messages;
    // Captions are filled in first, because the loop below skips controls whose text is empty and
    // would pass over those not yet captioned.
    ApplyLanguage(*pageControl, messages, hooks);
    const std::set<QString> names = tableNames();
    std::vector<QWidget*> controls;
    for (int page = 0; page < pageControl->count(); ++page) {
        // Only what lies inside the sheets is collected, so the tab bar and other parts of the
        // page control itself are not checked.
        const auto children = pageControl->widget(page)->findChildren<QWidget*>();
        controls.insert(controls.end(), children.begin(), children.end());
    }
    for (QWidget* widget : controls) {
        const auto* label = qobject_cast<QLabel*>(widget);
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        const auto* group = qobject_cast<QGroupBox*>(widget);
        // Labels, buttons of any kind and group boxes count as showing text. Edits and lists are
        // left out, as what they show is a value.
        const bool showsText = (label != nullptr && !label->text().isEmpty()) ||
                               (button != nullptr && !button->text().isEmpty()) ||
                               (group != nullptr && !group->title().isEmpty());
        // A radio group's items are set by its table row or its page's list.
        if (!showsText || qobject_cast<RadioGroup*>(widget->parentWidget()) != nullptr) {
            continue;
        }
        // A box that shows its caption in a label of its own is named for it.
        QString name = widget->objectName();
        // The label inside such a box has no table entry of its own, so the box's name is looked
        // up instead. Other labels in the same box still answer for themselves.
        if (auto* box = qobject_cast<CaptionGroupBox*>(widget->parentWidget());
            box != nullptr && &box->caption() == label) {
            name = box->objectName();
        }
        // The class is printed along with the name because a control that was forgotten may have
        // no object name at all.
        EXPECT_TRUE(names.contains(name)) << widget->metaObject()->className() << " '"
                                          << widget->objectName().toStdString() << "'";
    }
}

} // namespace
