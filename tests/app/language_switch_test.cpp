/*
 * Switches a small form between English, German and Czech and checks the captions, messages and
 * hook calls that come out of it. Most tests build a TestForm, whose switchTo sets the language
 * index and then applies it to the form, its message table and its hooks; the form is then read
 * back by control name. The language index is not part of the form, so a test that depends on a
 * language sets it first. The last tests swap in hooks of their own to watch the order of the
 * steps and to replace controls halfway through a switch.
 */
#include "app/languages/language_switch.h"

#include "app/bars/main_menu.h"
#include "common/message_ids.h"
#include "params/bike_names.h"
#include "qt_app_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A small stand-in for the main window: a few controls of each kind, named
// as the window names them.
class TestForm {
public:
    // Builds everything as a child of form, because both the switch and the lookups here find
    // controls by searching below it. The captions are placeholders or empty, so a real text can
    // only come from a switch.
    TestForm()
    {
        auto* menuBar = new QMenuBar(&form);
        QMenu* file = addMenu(*menuBar, "MenuFile");
        addAction(*file, "MenuNew");
        // Hidden from the start, so that finding it visible later shows that the switch did it.
        addAction(*file, "MenuPrintAll")->setVisible(false);
        QMenu* device = addMenu(*menuBar, "MenuDevice");
        addAction(*device, "MenuRead");
        addMenu(*menuBar, "MenuCom");
        QMenu* language = addMenu(*menuBar, "MenuLanguage");
        for (const char* name : LANGUAGE_MENU_ITEMS) {
            addAction(*language, name);
        }

        auto* layout = new QVBoxLayout(&form);
        tabs = add<QTabWidget>(layout, "PageControl1");
        for (const char* name : {"TabSheetRuzne", "TabSheetBike", "TabSheetPOut"}) {
            auto* page = new QWidget;
            page->setObjectName(QString::fromLatin1(name));
            // All three tabs start with the same caption, and addTab makes the page a descendant
            // of form. After a switch to German the first tab has to read "Verschiedenes".
            tabs->addTab(page, QStringLiteral("Power out"));
        }
        add<QPushButton>(layout, "ButtonRead");
        add<QCheckBox>(layout, "CheckBoxProgHned");
        for (const char* name :
             {"LabelServoHyster", "LabelGearKorAdv", "LabelKompenz", "LabelConnection",
              "LabelMonInput1In", "LabelVerze1", "LabelLimiter"}) {
            add<QLabel>(layout, name);
        }
        add<QGroupBox>(layout, "GroupBoxPalec2");
        add<QGroupBox>(layout, "GroupBoxPoti");
        sensor = add<QGroupBox>(layout, "RadioGroupTpsIap");
        auto* sensorLayout = new QVBoxLayout(sensor);
        for (int item = 0; item < 3; ++item) {
            // The buttons get no object name. They can only be told apart by their order in the
            // group, which is how texts() and the radio group test address them.
            sensorLayout->addWidget(new QRadioButton(QStringLiteral("?"), sensor));
        }
        bikes = add<QComboBox>(layout, "ComboBoxBike");

        // The selected code has to be read before clear(), which drops the selection along with
        // the items. On the first run the box is empty, currentData() is invalid and code 20 is
        // taken. A code missing from the list makes findData return -1, which leaves nothing
        // selected.
        hooks.fillBikeCombo = [this] {
            const int code = bikes->currentData().isValid() ? bikes->currentData().toInt() : 20;
            bikes->clear();
            for (const BikeListEntry& bike : BikeList()) {
                bikes->addItem(QString::fromStdString(SelectLanguageText(bike.text)), bike.code);
            }
            bikes->setCurrentIndex(bikes->findData(code));
        };
    }

    // Every text the form shows, by control name.
    QMap<QString, QString> texts() const
    {
        QMap<QString, QString> shown;
        // The search is recursive, so it also reaches menu actions and controls inside the tab
        // pages. A property the object lacks reads as an empty string, so each named object gets
        // three entries whatever its kind.
        for (QObject* object : form.findChildren<QObject*>()) {
            const QString name = object->objectName();
            if (name.isEmpty()) {
                continue;
            }
            for (const char* property : {"text", "title", "statusTip"}) {
                shown[name + QLatin1Char('.') + QLatin1String(property)] =
                    object->property(property).toString();
            }
        }
        // A tab's caption belongs to the tab widget and is no property of the page, so the loop
        // above misses it. The same holds for the combo box items and for the unnamed radio
        // buttons below.
        for (int index = 0; index < tabs->count(); ++index) {
            shown[tabs->widget(index)->objectName() + QStringLiteral(".tab")] =
                tabs->tabText(index);
        }
        for (int index = 0; index < bikes->count(); ++index) {
            shown[QStringLiteral("ComboBoxBike.%1").arg(index)] = bikes->itemText(index);
        }
        const QList<QRadioButton*> buttons = sensor->findChildren<QRadioButton*>();
        for (int index = 0; index < buttons.size(); ++index) {
            shown[QStringLiteral("RadioGroupTpsIap.%1").arg(index)] = buttons[index]->text();
        }
        return shown;
    }

    // Menus and group boxes carry their caption in "title", the other controls in "text", so the
    // title is tried first. The name must be one the form contains, as the result of the search is
    // used at once.
    QString text(const char* name) const
    {
        QObject* object = form.findChild<QObject*>(QString::fromLatin1(name));
        return object->property(object->property("title").isValid() ? "title" : "text").toString();
    }

    void switchTo(int language)
    {
        // ApplyLanguage is given no language, so the index has to be set before it runs.
        SetLanguageIndex(language);
        ApplyLanguage(form, messages, hooks);
    }

    // Owns all the controls; the three pointers below only refer to its children and end with it.
    QWidget form;
    QTabWidget* tabs = nullptr;
    QGroupBox* sensor = nullptr;
    QComboBox* bikes = nullptr;
    MessageTable messages;
    LanguageHooks hooks;

private:
    // The new control has no parent until addWidget gives it to the widget the layout is installed
    // on. That puts it below form, where it is found by name and deleted with it.
    template <typename Control> Control* add(QVBoxLayout* layout, const char* name)
    {
        auto* control = new Control;
        control->setObjectName(QString::fromLatin1(name));
        layout->addWidget(control);
        return control;
    }
    QMenu* addMenu(QMenuBar& bar, const char* name)
    {
        QMenu* menu = bar.addMenu(QStringLiteral("?"));
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    }
    QAction* addAction(QMenu& menu, const char* name)
    {
        QAction* action = menu.addAction(QStringLiteral("?"));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    }
};

using LanguageSwitch = QtAppTest;

TEST_F(LanguageSwitch, GermanMenusAndCaptions)
{
    TestForm form;
    form.switchTo(LANGUAGE_GERMAN);
    EXPECT_EQ(form.text("MenuDevice"), QString::fromUtf8("&Zündung"));
    EXPECT_EQ(form.text("MenuCom"), QString::fromUtf8("&COM-Anschluß"));
    EXPECT_EQ(form.text("MenuRead"), "&Lesen");
    EXPECT_EQ(form.text("ButtonRead"), "&Lesen");
    EXPECT_EQ(form.text("GroupBoxPalec2"), "Kanal 2");
    EXPECT_EQ(form.text("GroupBoxPoti"), "Potentiometer");
    EXPECT_EQ(form.messages.Message(MSG_WARNING), "Warning");
    EXPECT_EQ(form.tabs->tabText(0), "Verschiedenes");
}

TEST_F(LanguageSwitch, QtsOwnButtonsFollowTheLanguage)
{
    TestForm form;
    // English comes last, so "&Yes" has to return after two other languages and cannot merely have
    // stayed.
    const std::pair<int, const char*> cases[] = {
        {LANGUAGE_GERMAN, "&Ja"},
        {LANGUAGE_CZECH, "&Ano"},
        {LANGUAGE_ENGLISH, "&Yes"},
    };
    for (const auto& [language, yes] : cases) {
        form.switchTo(language);
        // Made anew after each switch, so its button takes its text in the language just set.
        QDialogButtonBox box(QDialogButtonBox::Yes);
        EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), QString::fromLatin1(yes)) << language;
    }
}

TEST_F(LanguageSwitch, CzechAndBackToEnglishRestoresEveryText)
{
    TestForm form;
    // The snapshot needs a switch first, since a fresh form holds only placeholders that no later
    // switch would bring back.
    form.switchTo(LANGUAGE_ENGLISH);
    const QMap<QString, QString> english = form.texts();
    // A copy, because the switch to Czech refills the form's own table.
    MessageTable englishMessages = form.messages;

    form.switchTo(LANGUAGE_CZECH);
    const QMap<QString, QString> czech = form.texts();
    EXPECT_EQ(czech.value("MenuRead.text"), QString::fromUtf8("Čí&st"));
    EXPECT_EQ(czech.value("RadioGroupTpsIap.0"), QString::fromUtf8("Žádný"));
    EXPECT_EQ(czech.value("LabelVerze1.statusTip"),
              QString::fromUtf8("Verze programu v zapalování"));
    // Without this check a switch that changed nothing would pass the comparison with English
    // below.
    EXPECT_NE(czech, english);

    form.switchTo(LANGUAGE_ENGLISH);
    EXPECT_EQ(form.texts(), english);
    for (int number = MessageTable::FIRST_MESSAGE; number <= MessageTable::LAST_MESSAGE; ++number) {
        EXPECT_EQ(form.messages.Message(number), englishMessages.Message(number));
    }
}

TEST_F(LanguageSwitch, TextsTheTablesDoNotNameKeepTheirCaption)
{
    TestForm form;
    for (int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
        form.switchTo(language);
        // The label is created empty, so this text is written by the switch and is the same in all
        // three languages.
        EXPECT_EQ(form.text("LabelServoHyster"), "1/P [mV]");
    }
    form.switchTo(LANGUAGE_GERMAN);
    // The trailing blank is part of the caption in every language.
    EXPECT_EQ(form.text("LabelKompenz"), "Kompensation ");
}

TEST_F(LanguageSwitch, ShowsPrintAllAndChecksTheLanguageItem)
{
    TestForm form;
    form.switchTo(LANGUAGE_GERMAN);
    auto* printAll = form.form.findChild<QAction*>("MenuPrintAll");
    EXPECT_TRUE(printAll->isVisible());
    EXPECT_FALSE(form.form.findChild<QAction*>("MenuEnglish")->isChecked());
    EXPECT_TRUE(form.form.findChild<QAction*>("MenuGerman")->isChecked());
    // A second switch shows that the old language's mark is taken away, not just the new one set.
    form.switchTo(LANGUAGE_CZECH);
    EXPECT_FALSE(form.form.findChild<QAction*>("MenuGerman")->isChecked());
    EXPECT_TRUE(form.form.findChild<QAction*>("MenuCzech")->isChecked());
}

TEST_F(LanguageSwitch, RefillingTheBikeListKeepsTheSelectedCode)
{
    TestForm form;
    form.switchTo(LANGUAGE_ENGLISH);
    // Code 7 differs from the 20 the refill falls back on, so finding 7 afterwards proves that the
    // selection was carried over.
    form.bikes->setCurrentIndex(form.bikes->findData(7));
    const QString english = form.bikes->currentText();
    form.switchTo(LANGUAGE_CZECH);
    EXPECT_EQ(form.bikes->currentData().toInt(), 7);
    EXPECT_NE(form.bikes->currentText(), english);
    EXPECT_EQ(form.bikes->count(), static_cast<int>(BikeList().size()));
    for (int index = 0; index < form.bikes->count(); ++index) {
        EXPECT_EQ(form.bikes->itemData(index).toInt(), BikeList()[index].code);
    }
}

TEST_F(LanguageSwitch, RadioGroupItemsChangeButNotTheChoice)
{
    TestForm form;
    // The pointers are taken before the switch and read after it, so the buttons have to be
    // relabelled in place and not replaced.
    const QList<QRadioButton*> buttons = form.sensor->findChildren<QRadioButton*>();
    buttons[2]->setChecked(true);
    form.switchTo(LANGUAGE_GERMAN);
    EXPECT_EQ(buttons[0]->text(), "keinen");
    EXPECT_EQ(buttons[2]->text(), "IAP");
    EXPECT_TRUE(buttons[2]->isChecked());
}

TEST_F(LanguageSwitch, CaptionsBuiltFromMessagesFollowTheTable)
{
    TestForm form;
    // Early at start the table is still empty: the suffix alone shows.
    TranslateMainForm(form.form, form.messages, form.hooks);
    // The caption is a message followed by "  [°]". With an empty message only the suffix is left,
    // and once the table is filled "Předstih" stands before it.
    EXPECT_EQ(form.text("LabelGearKorAdv"), QString::fromUtf8("  [°]"));
    form.switchTo(LANGUAGE_CZECH);
    EXPECT_EQ(form.text("LabelGearKorAdv"), QString::fromUtf8("Předstih  [°]"));
}

TEST_F(LanguageSwitch, InputMonitorLabelsAreWrittenOnlyWhileTheConnectionLabelShows)
{
    TestForm form;
    auto* connection = form.form.findChild<QLabel*>("LabelConnection");
    connection->hide();
    form.switchTo(LANGUAGE_GERMAN);
    EXPECT_EQ(form.text("LabelMonInput1In"), "");
    // The form itself is never shown, so the label does not become visible on screen; show() only
    // clears its own hidden flag. The switch has to go by that flag.
    connection->show();
    form.switchTo(LANGUAGE_GERMAN);
    EXPECT_EQ(form.text("LabelMonInput1In"), "Eingang 1: ---");
}

TEST_F(LanguageSwitch, RunsThePagesRefillsAndTheWindowStepsInOrder)
{
    QObject emptyForm; // no controls at all: every caption is skipped
    MessageTable messages;
    std::vector<std::string> calls;
    LanguageHooks hooks;
    hooks.updateWindowTitle = [&] { calls.push_back("title"); };
    // Puts a message into the record, so the expected "com:COM &odpojen" proves that the table is
    // already Czech when the first hook runs.
    hooks.updateComMenu = [&] { calls.push_back("com:" + messages.Message(MSG_COM_OFFLINE)); };
    hooks.fillInputFunctionGroups = [&] { calls.push_back("inputs"); };
    hooks.fillBikeCombo = [&] { calls.push_back("bikes"); };
    hooks.fillSynchroCombos = [&] { calls.push_back("synchro"); };
    // Called once for each output, 0 and then 1, which gives "out0" and "out1" in the record.
    hooks.fillPowerOutFunctions = [&](int output) {
        calls.push_back("out" + std::to_string(output));
    };
    hooks.refreshStatusSlots = [&] { calls.push_back("slots"); };
    hooks.updateMonitor = [&] {
        // The live display reads the messages of the new language.
        calls.push_back("monitor:" + messages.Message(MSG_INPUT));
    };
    SetLanguageIndex(LANGUAGE_CZECH);
    ApplyLanguage(emptyForm, messages, hooks);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"com:COM &odpojen", "title", "inputs", "bikes", "synchro",
                                        "out0", "out1", "slots", "monitor:Vstup"}));
}

// A page refilling its lists may delete controls and make them anew: the
// captions after the refill reach the controls as they are then.
TEST_F(LanguageSwitch, ControlsARefillMakesAnewGetTheirCaptions)
{
    TestForm form;
    auto* layout = static_cast<QVBoxLayout*>(form.form.layout());
    const auto addLabel = [&](const char* name) {
        auto* label = new QLabel(&form.form);
        label->setObjectName(QString::fromLatin1(name));
        layout->addWidget(label);
        return label;
    };
    addLabel("LabelLambdaBar0");
    // This pointer is kept and captured by reference, so after the refill it names the new label
    // and the check below reads that one.
    QLabel* hourMeter = addLabel("LabelHourMeter");
    // The last refill: the hour meter's label made anew, the lambda bar's gone.
    form.hooks.fillPowerOutFunctions = [&](int output) {
        // Output 1 is the last call of the last refill, so captions written before that point
        // would be lost with the deleted label.
        if (output == 1) {
            delete form.form.findChild<QLabel*>(QStringLiteral("LabelLambdaBar0"));
            delete hourMeter;
            hourMeter = addLabel("LabelHourMeter");
        }
    };
    form.switchTo(LANGUAGE_GERMAN);
    EXPECT_EQ(hourMeter->text(), QStringLiteral("Betriebsstunden"));
    // The name is gone from the form, and the switch has to pass over it without making a new
    // label.
    EXPECT_EQ(form.form.findChild<QLabel*>(QStringLiteral("LabelLambdaBar0")), nullptr);
}

} // namespace
