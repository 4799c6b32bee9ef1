/*
 * Keeps an INI file in memory as an ordered list of sections, each with an ordered list of key and
 * value entries. Parsing replaces the whole list, the read and write methods look entries up or
 * change them, and saving turns the list back into text. Names match without regard to ASCII case.
 * Comments and unusable lines are not stored, so they are missing from the saved text.
 */
#include "params/ini_file.h"

#include "params/settings_file_io.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

// Folds only A to Z; other bytes, such as those of UTF-8 letters, must match exactly whatever the
// locale.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

// Blanks around names; line ends never reach this far.
constexpr std::string_view BLANKS = " \t";
// A set of characters to search for, while LINE_END is the sequence that gets written.
constexpr std::string_view LINE_ENDS = "\r\n";
constexpr std::string_view LINE_END = "\r\n";

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

template <typename Container> auto findByName(Container& items, std::string_view name, auto nameOf)
{
    return std::find_if(items.begin(), items.end(),
                        [&](auto& item) { return equalsIgnoringCase(nameOf(item), name); });
}

bool hasLineEnd(std::string_view text)
{
    return text.find_first_of(LINE_ENDS) != std::string_view::npos;
}

// Accepts only names that parse would read back unchanged: a "]" would end the header early, and
// outer blanks would be trimmed away. An empty name passes, as "[]" is a header too.
bool isWritableSectionName(std::string_view name)
{
    return !hasLineEnd(name) && name.find(']') == std::string_view::npos && trimmed(name) == name;
}

// A leading ";" or "[" would turn the line into a comment or a header, and "=" would cut the key
// short. The empty test must precede front().
bool isWritableKey(std::string_view key)
{
    return !key.empty() && !hasLineEnd(key) && key.find('=') == std::string_view::npos &&
           key.front() != ';' && key.front() != '[' && trimmed(key) == key;
}

} // namespace

bool IniFile::save(const std::string& path) const
{
    return WriteFileSafely(path, text());
}

void IniFile::parse(std::string_view text)
{
    sections_.clear();
    // Points into sections_, whose push_back may move the elements, so it must be set anew after
    // each push.
    Section* current = nullptr;
    while (!text.empty()) {
        // Every CR and LF ends a line; the empty lines between them are skipped.
        const auto end = text.find_first_of(LINE_ENDS);
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Values stay raw; only the key and the section name are trimmed.
        line.remove_prefix(std::min(line.size(), line.find_first_not_of(BLANKS)));

        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            // Without its "]" the line is no header (a slip of a hand edit)
            // and the keys after it stay in their section.
            const auto close = line.find(']');
            if (close != std::string_view::npos) {
                // Repeated sections and keys are kept as they stand; look-up finds the first.
                sections_.push_back({std::string(trimmed(line.substr(1, close - 1))), {}});
                current = &sections_.back();
            }
            continue;
        }
        // Splits at the first "=", so a value may contain more of them: " Port = a=b" gives key
        // "Port" and value " a=b".
        const auto equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = trimmed(line.substr(0, equals));
        if (!key.empty()) {
            current->entries.push_back({std::string(key), std::string(line.substr(equals + 1))});
        }
    }
}

std::string IniFile::text() const
{
    std::string out;
    for (const Section& section : sections_) {
        out += '[' + section.name + ']';
        out += LINE_END;
        for (const Entry& entry : section.entries) {
            out += entry.key + '=' + entry.value;
            out += LINE_END;
        }
        out += LINE_END;
    }
    return out;
}

// Searches only the first section of that name. A missing key differs from an empty value: "key="
// gives an empty string.
std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    const Section* found = findSection(section);
    if (found == nullptr) {
        return std::nullopt;
    }
    const auto entry =
        findByName(found->entries, key, [](const Entry& e) -> std::string_view { return e.key; });
    if (entry == found->entries.end()) {
        return std::nullopt;
    }
    return entry->value;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const
{
    return value(section, key).value_or(std::string(fallback));
}

int IniFile::readInt(std::string_view section, std::string_view key, int fallback) const
{
    const auto text = value(section, key);
    if (!text) {
        return fallback;
    }
    // Values are stored raw, and from_chars skips no blanks, so " 7 " must be trimmed first.
    const std::string_view digits = trimmed(*text);
    int result = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    // The whole text must be a number within int range: "12x", "+5" and an empty value give the
    // fallback.
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return fallback;
    }
    return result;
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    // Checked before sectionForWriting, so that a refused write does not leave a new empty section
    // behind.
    if (!isWritableSectionName(section) || !isWritableKey(key) || hasLineEnd(value)) {
        return false;
    }
    Section& target = sectionForWriting(section);
    const auto entry =
        findByName(target.entries, key, [](const Entry& e) -> std::string_view { return e.key; });
    // An existing entry keeps its place and the spelling of its key.
    if (entry != target.entries.end()) {
        entry->value = value;
    } else {
        target.entries.push_back({std::string(key), std::string(value)});
    }
    return true;
}

bool IniFile::writeInt(std::string_view section, std::string_view key, int value)
{
    // The longest 32-bit value, -2147483648, takes 11 characters, so the buffer suffices.
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    return writeString(section, key,
                       std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void IniFile::eraseKey(std::string_view section, std::string_view key)
{
    const auto found =
        findByName(sections_, section, [](const Section& s) -> std::string_view { return s.name; });
    if (found == sections_.end()) {
        return;
    }
    // Removes every repeat of the key, or the next one would become visible to look-ups. The
    // section stays, even when empty.
    std::erase_if(found->entries, [&](const Entry& e) { return equalsIgnoringCase(e.key, key); });
}

const IniFile::Section* IniFile::findSection(std::string_view name) const
{
    const auto found =
        findByName(sections_, name, [](const Section& s) -> std::string_view { return s.name; });
    return found == sections_.end() ? nullptr : &*found;
}

// The reference is valid only until sections_ next grows; a new section goes to the end.
IniFile::Section& IniFile::sectionForWriting(std::string_view name)
{
    const auto found =
        findByName(sections_, name, [](const Section& s) -> std::string_view { return s.name; });
    if (found != sections_.end()) {
        return *found;
    }
    sections_.push_back({std::string(name), {}});
    return sections_.back();
}
