/*
 * Keeps two constant tables of texts in English, German and Czech, one for captions and one for
 * hints, and hands each out as a read-only span. A row ties one set of texts to one or more
 * control names, written in a single string with a blank between them, so a menu item and its
 * button cannot drift apart in wording. The arrays live for the whole run, which keeps the
 * returned spans valid. Nothing here depends on the current language; whoever walks the rows picks
 * the text.
 */
#include "app/languages/menu_texts.h"

namespace {

// An & marks the letter after it as the keyboard mnemonic and is not shown, so each language
// places its own: &File, &Datei, &Soubor. It may sit inside a word, as in Če&sky. An & meant to be
// seen must be written twice.
const CaptionRow MENU_CAPTIONS[] = {
    {"MenuFile", {"&File", "&Datei", "&Soubor"}},
    {"MenuNew", {"&New", "&Neu", "&Nový"}},
    {"MenuNewPage",
     {"&New for actual page", "&Neu für aktual Seite", "&Nový pro aktuální záložku"}},
    {"MenuOpen", {"&Open", "&Öffnen", "&Otevřít"}},
    {"MenuOpenExeDir", {"Open from exe dir", "Öffnen aus exe dir", "Otevřít z exe dir"}},
    {"MenuOpenPage",
     {"Open for actual page", "Öffnen für aktual Seite", "&Otevřít pro aktuální záložku"}},
    {"MenuSave", {"&Save", "&Speichern", "&Uložit"}},
    {"MenuSaveExeDir", {"Save to exe dir", "Speichern in exe dir", "Uložit do exe dir"}},
    {"MenuPrint", {"&Print", "&Drucken", "&Tisk"}},
    {"MenuPrintAll", {"Print all", "Drucken alles", "Tisk vše"}},
    {"MenuExit", {"E&xit", "&Beenden", "&Konec"}},
    {"MenuCom", {"&Com", "&COM-Anschluß", "&Port"}},
    {"MenuDevice", {"&Ignition", "&Zündung", "&Zapalování"}},
    {"MenuRead ButtonRead", {"&Read", "&Lesen", "Čí&st"}},
    {"MenuVerify ButtonVerify", {"&Verify", "&Vergleichen", "&Verifikovat"}},
    {"MenuProgram ButtonProgram", {"&Program", "&Programmieren", "&Programovat"}},
    {"MenuTools", {"Tools", "Werkzeuge", "Pomůcky"}},
    {"MenuAdvanceMinus", {"Advance -", "Vorzündung -", "Předstih -"}},
    {"MenuAdvancePlus", {"Advance +", "Vorzündung +", "Předstih +"}},
    {"MenuZpet", {"Undo", "Zurück", "Zpet"}},
    {"MenuZnovu", {"Redo", "Wieder", "Znovu"}},
    {"MenuMonitorPlayer", {"Monitor player", "Monitor-Player", "Přehrávač monitoru"}},
    {"MenuLanguage", {"&Language", "&Sprache", "&Jazyk"}},
    {"MenuEnglish", {"&English", "&Englisch - English", "&Anglicky - English"}},
    {"MenuGerman", {"&German - Deutsch", "&Deutsch", "&Německy - Deutsch"}},
    {"MenuCzech", {"&Czech - Česky", "&Tschechisch - Česky", "Če&sky"}},
    {"MenuHelp", {"&Help", "&Hilfe", "Nápověda"}},
    {"MenuContens", {"&Contents...", "&Inhalt...", "Obsah"}},
    {"MenuAbout", {"&About...", "&Über Programm...", "&O programu..."}},
};

// Rows group controls independently of the captions: MenuOpen stands alone there but shares its
// hint with SpeedButtonOpen here. A control renamed in the form needs the same change here, since
// the language switch skips names it does not find. Neighbouring literals without a comma form one
// text, as in the Czech hint of ButtonVerify; a comma between them would begin another text.
const CaptionRow HINTS[] = {
    {"LabelVerze1",
     {"Version of program in ignition", "Programmverion der Zündung",
      "Verze programu v zapalování"}},
    {"LabelVerze2",
     {"Date of program in ignition", "Datum des Programm in der Zündung",
      "Datum zhotovení programu v zapalování"}},
    {"LabelVerze3",
     {"Time of program in ignition", "Programmierzeitpunkt der Zündung",
      "Čas zhotovení programu v zapalování"}},
    {"SpeedButtonOpen MenuOpen",
     {"Open file with parametrs", "Kenndatendatei öffnen", "Otevření souboru s parametry"}},
    {"SpeedButtonNew",
     {"Set default parametrs", "Neue Kenndatendatei erstellen", "Nastavení výchozích parametrů"}},
    {"SpeedButtonSave MenuSave",
     {"Save parametrs to file", "Kenndaten in Datei speichern", "Uložení parametrů do souboru"}},
    {"SpeedButtonPrint MenuPrint", {"Print parametrs", "Kenndaten Drucken", "Tisk parametrů"}},
    {"ButtonProgram MenuProgram",
     {"Programing  set parametrs to ignition", "Kenndaten in die Zündung programmieren",
      "Programování nastavených parametrů do zapalování"}},
    {"ButtonVerify MenuVerify",
     {"Compare set parametrs  with parametrs of ignition",
      "Kenndaten mit Zündungskenndaten vergleichen",
      "Ověření zda  nastavené parametry souhlasí s parametry "
      "naprogramovanými do zapalování"}},
    {"ButtonRead MenuRead",
     {"Reading parametrs from ignition", "Kenndaten aus Zündung lesen",
      "Čtení parametrů ze zapalování"}},
    {"MenuNew",
     {"Set default parameters ", "Neue Kenndatendatei erstellen", "Nastavení výchozích parametrů"}},
    {"MenuExit", {"End of program", "Programm beenden", "Ukončení programu"}},
    // The language names are written out: an identifier such as "LNG_ENGLISH"
    // in a hint would mean nothing to a tuner.
    {"MenuLanguage",
     {"Set English or German or Czech ", "wählen sie Englisch, Deutsch oder Tschechisch ",
      "Nastavení jazyka na angličtinu, němčinu nebo češtinu "}},
    // Each language item tells in its own language what it does.
    {"MenuEnglish", {"Set English menu"}},
    {"MenuGerman", {"Deutsches Menü"}},
    {"MenuCzech", {"Nastavit české menu"}},
    {"CheckBoxProgHned",
     {"Programing at once after change", "Programmmieren sofort nach dem änderung",
      "Programování ihned po změně"}},
    {"MenuCom",
     {"Set number of com", "Com-Anschluß festlegen", "Nastavení čísla serivého portu (Com) "}},
};

} // namespace

// The span takes its length from the array, so a new row needs no count changed elsewhere.
std::span<const CaptionRow> MenuCaptionTable()
{
    return MENU_CAPTIONS;
}

std::span<const CaptionRow> HintTable()
{
    return HINTS;
}
