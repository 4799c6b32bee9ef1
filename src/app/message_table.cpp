/*
 * Turns the numbered program texts into a table for one language and looks them up by number.
 * Build picks a text from each row, pads it where the row asks for it and stores it at the slot
 * for its number; Message reads that slot. programMessages hands out the one table the program
 * shares, so Build has to run before texts can be read and again after a change of language. Until
 * then, and for numbers without a row, the answer is an empty text.
 */
#include "app/message_table.h"

#include "app/caption_text.h"
#include "common/utf8_length.h"

namespace {

// One message with its number and its English, German and Czech wording. Some rows give a single
// text, such as "SOFT", and leave it to PickText what the other languages get.
struct MessageRow {
    // Has to lie between FIRST_MESSAGE and LAST_MESSAGE and be used once: Build doesn't check it,
    // and a second row with the same number would replace the first.
    int number;
    CaptionText text;
    // Blank-padded to this many characters (0: as it stands); the live display
    // lines its columns up on it.
    std::size_t paddedLength = 0;
};

// Numbers missing here (15, 27, 28, 43, 44, 47, 86..89) stay empty.
const MessageRow MESSAGES[] = {
    {14, {""}},
    {16,
     {"Unmatched version of PC and Ignition programs!",
      "Programm der Zündung ist nicht kompatibel mit dem Programm am PC!",
      "Neshodné verze proramu v PC a zapalování!"}},
    {17,
     {"Unmatched subversion of PC and Ignition programs!",
      "Inkongruend SubVersion PC und der Zündung!",
      "Neshodné podverze proramu v PC a zapalování!"}},
    {18, {"Advance", "Vorzündung", "Předstih"}},
    {19, {"Base", "Basis", "Základní"}},
    {20, {"Number of Programing", "Anzahl der Programmierungen", "Počet programování"}},
    {21, {"Motor off", "Motor aus", "Motor vypnut"}},
    {22, {"YES", "JA", "ANO"}},
    {23, {"NO", "NEIN", "NE"}},
    {24, {"SOFT"}},
    {25, {"READY", "BEREIT", "PŘIPRAVEN"}},
    {26, {"error", "Fehler", "chyba"}},
    {29, {", positive polarity", ", positive Polarität", ", kladná polarita"}},
    {30, {", negative polarity", ", negative Polarität", ", záporná polarita"}},
    {31, {"Com opening error!", "Falscher COM-Anschlußes!", "Chyba při otevírání portu Com!"}},
    {32, {"Open file error!", "Fehler beim öffnen der Datei!", "Chyba při otevírání souboru!"}},
    {33,
     {"Do you want default setting?", "Wollen Sie Standardeinstellungen öffnen?",
      "Chcete nastavit základní hodnoty?"}},
    {34,
     {"Older or another version of *.ign file!\n\n"
      "Some parameters won't be changed or will be set to default value.\n"
      "They are parameters which are not in older version or have another structure.",
      "Älter oder andere Version von Datendatei *.ign!\n\n"
      "Einige Kenndaten werden nicht geändert oder werden implizit Wert gestellt.\n"
      "Sie sind die Kenndaten, die in älter Version nicht sind oder andere Struktur haben",
      "Starší nebo odlišná verze souboru *.ign!\n\n"
      "Některé parametry budou nezměněny nebo nataveny na základní hodnotu.\n"
      "Jsou to parametry, které v této verzi nebyly obsaženy nebo měly jinou strukturu."}},
    {35,
     {"Unmatched version of *.ign file!", "Datendatei *.ign ist nicht kompatiebel!",
      "Neshodná verze souboru *.ign!"}},
    {36,
     {"CROSS TRANSFORMATION OF IGN FILE !", "CROSS TRANSFORMATION OF IGN FILE !",
      "MEZIDRUHOVA TRANSFORMACE IGN SOUBORU !"}},
    {37, {"Pick up system error", "Gebersystemehler", "Chyba v snímacím systému"}, 40},
    {38, {"Pick-up (CKPS)", "Geber (CKPS)", "Snímač (CKPS)"}},
    {39, {"is running", "läuft", "běží"}},
    {40, {"no signal", "kein Signal", "bez signálu"}},
    {41, {"Servo ="}},
    {42, {"desired =", "Sollwert =", "požadováno ="}},
    {45, {"Quickshift", "Schaltautomat", "Quickshift"}},
    {46, {"Input", "Eingang", "Vstup"}},
    {48, {"Kill switch", "Not-Aus", "Kill switch"}},
    {49, {"Open", "Offen", "Rozpojeno"}},
    {50, {"Grounded", "An Masse", "Na kostře"}},
    {51, {"Dwell=", "Schließzeit=", "Sepnutí="}},
    {52, {"Fuel pump", "Kraftstoffpumpe", "Palivová pumpa"}},
    {53, {"Gear shift light", "Schaltblitz", "Kontrolka řazení"}},
    {54, {"Power jet", "Power Jet", "Power jet"}},
    {55, {"Special out", "Spezialausgang", "Speciální výstup"}},
    {56, {"Not used", "Nicht benutzt", "Nepoužito"}},
    {57, {"Dwell", "Schließzeit", "Sepnutí"}},
    {58, {"opt."}},
    {59,
     {"This is a new installation of set software for Korvelan ignitions.\n"
      "You have to read actual setting of ignition before first programming of unit "
      "(the Read button),\n"
      "or open valid .ign file (e.g. from attached CD) !",
      "This is a new installation of set software for Korvelan ignitions.\n"
      "You have to read actual setting of ignition before first programming of unit "
      "(the Read button),\n"
      "or open valid .ign file (e.g. from attached CD) !",
      "Toto je nová instalace setovacího programu pro zapalování Korvelan.\n"
      "Před prvním naprogramováním jednotky musíte stav připojené jednotky vyčíst "
      "(tlačítkem číst),\n"
      "nebo otevřít .ign soubor s odpovídajícím nastavením (například z přiloženého CD) !"}},
    {60,
     {"There is a different bike choosen in set software and in ignition unit,\n"
      " are you sure to reprogram it ?\n",
      "There is a different bike choosen in set software and in ignition unit,\n"
      " are you sure to reprogram it ?\n",
      "V setovacím programu je vybrán jiný motocykl než aktuálně nastavený v zapalování,\n"
      " jste si jist že chcete provést v zapalování tuto změnu ?"}},
    {61, {"Warning", "Warning", "Varování"}},
    {62, {"Attention", "Attention", "Upozornění"}},
    {63, {"Retard", "Spätzündung", "Snížení předstihu"}},
    {64, {"N2O Retard", "N2O Spätzündung", "Snížení předstihu N2O"}},
    {65, {"Start limiter", "Startbegrenzer", "Startovací omezovač"}},
    {66, {"Limiter", "Begrenzer", "Omezovač"}},
    {67, {", polarity error", ", Polaritätsfehler", ", chyba polarity"}},
    {68, {"Correction for cylinder:", "Korrektur für Zylinder:", "Korekce pro válec:"}},
    {69, {"Hour meter", "Betriebsstunden", "Motohodiny"}},
    {70, {"[h:mm]"}},
    {71, {"Potentiometer", "Potentiometer", "Potenciometr"}},
    {72, {"Potentiometer correction", "Potentiometerkorrektur", "Korekce potenciometrem"}},
    {73, {"Potentiometer correction", "Potentiometerkorrektur", "Korekce potenciometrem"}},
    {74, {"Advance correction", "Vorzündungskorrektur", "Korekce předstihu"}},
    {75, {"Start Limiter correction", "Startbegrenzerkorrektur", "Korekce startovacího omezovače"}},
    {76, {"Gear shift light correction", "Schaltblitzkorrektur", "Korekce kontrolky řazení"}},
    {77,
     {"Correction of acc map switch", "Korrektur der Kennfeldumschaltung (Beschl.)",
      "Korekce přepnutí mapy při akceleraci"}},
    {78, {"Speed", "Geschwindigkeit", "Rychlost"}},
    {79, {"Gear", "Gang", "Převodový stupeň"}},
    {80, {"Gear voltage", "Gangspannung", "Napětí snímače převodu"}},
    {81, {"Acceleration", "Beschleunigung", "Zrychlení"}},
    {82, {"2nd advance chart", "2. Vorzündungskennfeld", "2. mapa předstihu"}},
    {83, {"N2O"}},
    {84, {"COM &offline", "COM &offline", "COM &odpojen"}},
    {85, {"COM &auto", "COM &auto", "COM &automaticky"}},
    {90, {"Tacho Lambda"}},
};

// Pads by characters, not bytes: the Czech and German texts hold multi-byte
// UTF-8 letters.
std::string padWithBlanks(std::string text, std::size_t length)
{
    // Example for message 37, padded to 40: the Czech text has 24 characters but 27 bytes, because
    // three accented letters take two bytes each. Counting characters adds 16 blanks; counting
    // bytes would add only 13 and shift the column by three.
    const std::size_t characters = Utf8Length(text);
    // A text that is already long enough is left whole, never cut. The test also protects the
    // subtraction, since both lengths are unsigned and a negative difference would wrap to a huge
    // count.
    if (characters < length) {
        text.append(length - characters, ' ');
    }
    return text;
}

} // namespace

// Fills the table for one language. The texts are replaced in place, so a reference obtained
// earlier from Message shows the new language afterwards; copy the text where the old wording has
// to last.
void MessageTable::Build(int language)
{
    // Each slot starts empty, which is what the numbers without a row then return.
    texts_ = {};
    for (const MessageRow& row : MESSAGES) {
        std::string text = PickText(row.text, language);
        // Padding follows the choice of language, because the number of blanks depends on the
        // wording picked: the English text of message 37 has 20 characters and gets 20 blanks.
        if (row.paddedLength > 0) {
            text = padWithBlanks(text, row.paddedLength);
        }
        // Slot 0 belongs to FIRST_MESSAGE. Message subtracts the same offset, so the two have to
        // change together.
        texts_[row.number - FIRST_MESSAGE] = std::move(text);
    }
}

// Returns a reference, not a copy. Both limits belong to the range, and a number outside it gives
// an empty text instead of reading past the table. A caller therefore can't tell an unknown number
// from a message that is empty.
const std::string& MessageTable::Message(int number) const
{
    // Static because a reference to it is returned: a local string would be gone once the call
    // ends.
    static const std::string EMPTY_TEXT;
    if (number < FIRST_MESSAGE || number > LAST_MESSAGE) {
        return EMPTY_TEXT;
    }
    return texts_[number - FIRST_MESSAGE];
}

MessageTable& programMessages()
{
    // Created on the first call and kept until the program ends, so references to its texts don't
    // dangle while the program runs.
    static MessageTable table;
    return table;
}
