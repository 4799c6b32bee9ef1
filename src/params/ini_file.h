#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A small INI file with the platform's semantics: sections and keys keep the
// order in which they were first written, look-up ignores the case of
// section and key names, and values are stored raw ("key=value", no quoting,
// no escaping). Changes stay in memory until save(). Any line end (LF,
// CR LF, CR CR LF, a lone CR) ends a line; lines are written with CR LF. A
// line that starts with "[" but holds no "]" is skipped, as is any other
// line that is neither a header nor a key.
// Whatever text() writes parses back to the same sections, keys and values.
class IniFile {
public:
    // Writes everything to path through a temporary file beside it, renamed
    // over the target only when every write succeeded.
    bool save(const std::string& path) const;

    void parse(std::string_view text);
    std::string text() const;

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // A value that is not a whole decimal number gives the fallback.
    int readInt(std::string_view section, std::string_view key, int fallback) const;

    // False, and nothing stored, when the names or the value would read back
    // as something else: a line end anywhere, a section name with "]" or
    // outer blanks, a key that is empty, has outer blanks, holds "=" or
    // starts with ";" or "[".
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    bool writeInt(std::string_view section, std::string_view key, int value);
    void eraseKey(std::string_view section, std::string_view key);

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    const Section* findSection(std::string_view name) const;
    Section& sectionForWriting(std::string_view name);

    std::vector<Section> sections_;
};
