/*
 * Turns a constant table of numbered messages in three languages into the texts of one language,
 * which readers then fetch by number. Build picks, pads and stores each row at its id minus
 * FIRST_MESSAGE, and Message reads back with the same offset. A compile-time check ties the rows
 * to the list of ids, so Build can store without testing the index. Until the first Build every
 * message reads as empty. The program shares one instance, so one Build changes what all its
 * readers get; Build and Message take no lock and must not overlap across threads.
 */
#include "app/languages/message_table.h"

#include "app/languages/caption_text.h"
#include "common/utf8_length.h"

#include <algorithm>

namespace {

// One message with its texts in all languages. paddedLength comes last and defaults to 0, so a row
// names it only when it needs a fixed width, as MSG_PICKUP_SYSTEM_ERROR does with 40.
struct MessageRow {
    // Decides the slot in MessageTable, so rows may be reordered freely.
    MessageId id;
    // Texts in the order English, German, Czech; some rows give a single one, such as "SOFT".
    CaptionText text;
    // Blank-padded to this many characters (0: as it stands); the live display
    // lines its columns up on it.
    std::size_t paddedLength = 0;
};

// Numbers without a MessageId (15, 27, 28, 43, 44, 47, 86..89) stay empty.
constexpr MessageRow MESSAGES[] = {
    {MSG_PREFIX, {""}},
    {MSG_VERSION_MISMATCH,
     {"Unmatched version of PC and Ignition programs!",
      "Programm der Zündung ist nicht kompatibel mit dem Programm am PC!",
      "Neshodné verze proramu v PC a zapalování!"}},
    {MSG_SUBVERSION_MISMATCH,
     {"Unmatched subversion of PC and Ignition programs!",
      "Inkongruend SubVersion PC und der Zündung!",
      "Neshodné podverze proramu v PC a zapalování!"}},
    {MSG_ADVANCE, {"Advance", "Vorzündung", "Předstih"}},
    {MSG_BASE, {"Base", "Basis", "Základní"}},
    {MSG_PROGRAMMINGS,
     {"Number of Programing", "Anzahl der Programmierungen", "Počet programování"}},
    {MSG_MOTOR_OFF, {"Motor off", "Motor aus", "Motor vypnut"}},
    {MSG_YES, {"YES", "JA", "ANO"}},
    {MSG_NO, {"NO", "NEIN", "NE"}},
    {MSG_SOFT, {"SOFT"}},
    {MSG_READY, {"READY", "BEREIT", "PŘIPRAVEN"}},
    {MSG_ERROR, {"error", "Fehler", "chyba"}},
    {MSG_POSITIVE_POLARITY, {", positive polarity", ", positive Polarität", ", kladná polarita"}},
    {MSG_NEGATIVE_POLARITY, {", negative polarity", ", negative Polarität", ", záporná polarita"}},
    {MSG_COM_OPEN_ERROR,
     {"Com opening error!", "Falscher COM-Anschlußes!", "Chyba při otevírání portu Com!"}},
    {MSG_OPEN_FILE_ERROR,
     {"Open file error!", "Fehler beim öffnen der Datei!", "Chyba při otevírání souboru!"}},
    {MSG_DEFAULT_SETTING,
     {"Do you want default setting?", "Wollen Sie Standardeinstellungen öffnen?",
      "Chcete nastavit základní hodnoty?"}},
    {MSG_OLDER_IGN_VERSION,
     {"Older or another version of *.ign file!\n\n"
      "Some parameters won't be changed or will be set to default value.\n"
      "They are parameters which are not in older version or have another structure.",
      "Älter oder andere Version von Datendatei *.ign!\n\n"
      "Einige Kenndaten werden nicht geändert oder werden implizit Wert gestellt.\n"
      "Sie sind die Kenndaten, die in älter Version nicht sind oder andere Struktur haben",
      "Starší nebo odlišná verze souboru *.ign!\n\n"
      "Některé parametry budou nezměněny nebo nataveny na základní hodnotu.\n"
      "Jsou to parametry, které v této verzi nebyly obsaženy nebo měly jinou strukturu."}},
    {MSG_UNMATCHED_IGN_VERSION,
     {"Unmatched version of *.ign file!", "Datendatei *.ign ist nicht kompatiebel!",
      "Neshodná verze souboru *.ign!"}},
    {MSG_CROSS_TRANSFORMATION,
     {"CROSS TRANSFORMATION OF IGN FILE !", "CROSS TRANSFORMATION OF IGN FILE !",
      "MEZIDRUHOVA TRANSFORMACE IGN SOUBORU !"}},
    {MSG_PICKUP_SYSTEM_ERROR,
     {"Pick up system error", "Gebersystemehler", "Chyba v snímacím systému"},
     40},
    {MSG_PICKUP, {"Pick-up (CKPS)", "Geber (CKPS)", "Snímač (CKPS)"}},
    {MSG_RUNNING, {"is running", "läuft", "běží"}},
    {MSG_NO_SIGNAL, {"no signal", "kein Signal", "bez signálu"}},
    {MSG_SERVO, {"Servo ="}},
    {MSG_DESIRED, {"desired =", "Sollwert =", "požadováno ="}},
    {MSG_QUICKSHIFT, {"Quickshift", "Schaltautomat", "Quickshift"}},
    {MSG_INPUT, {"Input", "Eingang", "Vstup"}},
    {MSG_KILL_SWITCH, {"Kill switch", "Not-Aus", "Kill switch"}},
    {MSG_OPEN, {"Open", "Offen", "Rozpojeno"}},
    {MSG_GROUNDED, {"Grounded", "An Masse", "Na kostře"}},
    {MSG_DWELL_EQUALS, {"Dwell=", "Schließzeit=", "Sepnutí="}},
    {MSG_FUEL_PUMP, {"Fuel pump", "Kraftstoffpumpe", "Palivová pumpa"}},
    {MSG_SHIFT_LIGHT, {"Gear shift light", "Schaltblitz", "Kontrolka řazení"}},
    {MSG_POWER_JET, {"Power jet", "Power Jet", "Power jet"}},
    {MSG_SPECIAL_OUT, {"Special out", "Spezialausgang", "Speciální výstup"}},
    {MSG_NOT_USED, {"Not used", "Nicht benutzt", "Nepoužito"}},
    {MSG_DWELL, {"Dwell", "Schließzeit", "Sepnutí"}},
    {MSG_OPTIMAL, {"opt."}},
    {MSG_NEW_INSTALLATION,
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
    {MSG_DIFFERENT_BIKE,
     {"There is a different bike choosen in set software and in ignition unit,\n"
      " are you sure to reprogram it ?\n",
      "There is a different bike choosen in set software and in ignition unit,\n"
      " are you sure to reprogram it ?\n",
      "V setovacím programu je vybrán jiný motocykl než aktuálně nastavený v zapalování,\n"
      " jste si jist že chcete provést v zapalování tuto změnu ?"}},
    {MSG_WARNING, {"Warning", "Warning", "Varování"}},
    {MSG_ATTENTION, {"Attention", "Attention", "Upozornění"}},
    {MSG_RETARD, {"Retard", "Spätzündung", "Snížení předstihu"}},
    {MSG_N2O_RETARD, {"N2O Retard", "N2O Spätzündung", "Snížení předstihu N2O"}},
    {MSG_START_LIMITER, {"Start limiter", "Startbegrenzer", "Startovací omezovač"}},
    {MSG_LIMITER, {"Limiter", "Begrenzer", "Omezovač"}},
    {MSG_POLARITY_ERROR, {", polarity error", ", Polaritätsfehler", ", chyba polarity"}},
    {MSG_CYLINDER_CORRECTION,
     {"Correction for cylinder:", "Korrektur für Zylinder:", "Korekce pro válec:"}},
    {MSG_HOUR_METER, {"Hour meter", "Betriebsstunden", "Motohodiny"}},
    {MSG_HOURS_UNIT, {"[h:mm]"}},
    {MSG_POTENTIOMETER, {"Potentiometer", "Potentiometer", "Potenciometr"}},
    {MSG_POTENTIOMETER_CORRECTION,
     {"Potentiometer correction", "Potentiometerkorrektur", "Korekce potenciometrem"}},
    {MSG_POTENTIOMETER_CORRECTION_2,
     {"Potentiometer correction", "Potentiometerkorrektur", "Korekce potenciometrem"}},
    {MSG_ADVANCE_CORRECTION, {"Advance correction", "Vorzündungskorrektur", "Korekce předstihu"}},
    {MSG_START_LIMITER_CORRECTION,
     {"Start Limiter correction", "Startbegrenzerkorrektur", "Korekce startovacího omezovače"}},
    {MSG_SHIFT_LIGHT_CORRECTION,
     {"Gear shift light correction", "Schaltblitzkorrektur", "Korekce kontrolky řazení"}},
    {MSG_MAP_SWITCH_CORRECTION,
     {"Correction of acc map switch", "Korrektur der Kennfeldumschaltung (Beschl.)",
      "Korekce přepnutí mapy při akceleraci"}},
    {MSG_SPEED, {"Speed", "Geschwindigkeit", "Rychlost"}},
    {MSG_GEAR, {"Gear", "Gang", "Převodový stupeň"}},
    {MSG_GEAR_VOLTAGE, {"Gear voltage", "Gangspannung", "Napětí snímače převodu"}},
    {MSG_ACCELERATION, {"Acceleration", "Beschleunigung", "Zrychlení"}},
    {MSG_SECOND_MAP, {"2nd advance chart", "2. Vorzündungskennfeld", "2. mapa předstihu"}},
    {MSG_N2O, {"N2O"}},
    {MSG_COM_OFFLINE, {"COM &offline", "COM &offline", "COM &odpojen"}},
    {MSG_COM_AUTO, {"COM &auto", "COM &auto", "COM &automaticky"}},
    {MSG_TACHO_LAMBDA, {"Tacho Lambda"}},
};

// Counts, for each listed id, the rows that carry it. The assertion below needs this as well as
// the size comparison: with one id doubled and another left out, the sizes would still agree,
// while a row with an unlisted id shows up only in the size. The search is quadratic but runs
// during compilation alone.
constexpr bool hasOneRowEach()
{
    return std::ranges::all_of(ALL_MESSAGE_IDS, [](MessageId id) {
        return std::ranges::count(MESSAGES, id, &MessageRow::id) == 1;
    });
}
// Every row then also lies inside MessageTable's range, which Build relies on.
static_assert(std::size(MESSAGES) == std::size(ALL_MESSAGE_IDS) && hasOneRowEach(),
              "the message table needs exactly one row for each MessageId");

// Pads by characters, not bytes: the Czech and German texts hold multi-byte
// UTF-8 letters.
std::string padWithBlanks(std::string text, std::size_t length)
{
    // The Czech pick-up error text has 24 characters but 27 bytes, as í, í and é take two each.
    // For a width of 40 it needs 16 blanks; counting bytes would add 13 and leave the column three
    // short.
    const std::size_t characters = Utf8Length(text);
    // The test also protects the unsigned subtraction, which would wrap to a huge count for a
    // longer text. A text at or over the width is kept whole, never cut.
    if (characters < length) {
        text.append(length - characters, ' ');
    }
    return text;
}

} // namespace

// May be called any number of times; each call replaces the whole table and leaves nothing of the
// former language.
void MessageTable::Build(int language)
{
    // Empties every slot first, because the loop writes only numbers that have a row and the gaps
    // between them must read as empty.
    texts_ = {};
    for (const MessageRow& row : MESSAGES) {
        std::string text = PickText(row.text, language);
        // Padding follows the choice of language, since the blanks needed depend on the text
        // picked: the English pick-up error has 20 characters and gets 20 blanks, the German has
        // 16 and gets 24.
        if (row.paddedLength > 0) {
            text = padWithBlanks(text, row.paddedLength);
        }
        // The smallest id lands in slot 0 and the largest in slot MESSAGE_COUNT - 1.
        texts_[row.id - FIRST_MESSAGE] = std::move(text);
    }
}

// Returns a reference into the table, not a copy. A caller that keeps it sees the text change at
// the next Build, and a character pointer taken from it may no longer be valid then; copy the
// string to keep the old wording.
const std::string& MessageTable::Message(int number) const
{
    // Static so that the returned reference outlives the call.
    static const std::string EMPTY_TEXT;
    // The number is a plain int and may hold anything, so both ends are tested before it becomes
    // an index. The two limits themselves are valid numbers.
    if (number < FIRST_MESSAGE || number > LAST_MESSAGE) {
        return EMPTY_TEXT;
    }
    return texts_[number - FIRST_MESSAGE];
}

// Creates the table at the first call and returns the same one from then on. It starts empty, so
// Build has to run before messages are shown.
MessageTable& programMessages()
{
    static MessageTable table;
    return table;
}
