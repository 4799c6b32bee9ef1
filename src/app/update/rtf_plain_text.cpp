#include "app/update/rtf_plain_text.h"

#include "common/cp1250.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

// Destinations whose contents are not part of the text.
constexpr std::array<std::u16string_view, 14> HIDDEN_DESTINATIONS = {
    u"fonttbl",   u"colortbl",         u"stylesheet", u"info",    u"pict",    u"object",
    u"header",    u"footer",           u"headerl",    u"headerr", u"footerl", u"footerr",
    u"listtable", u"listoverridetable"};

struct CharacterWord {
    std::u16string_view word;
    char16_t character;
};

constexpr std::array<CharacterWord, 12> CHARACTER_WORDS = {{
    {u"par", u'\n'},
    {u"line", u'\n'},
    {u"sect", u'\n'},
    {u"page", u'\n'},
    {u"tab", u'\t'},
    {u"emdash", u'\u2014'},
    {u"endash", u'\u2013'},
    {u"bullet", u'\u2022'},
    {u"lquote", u'\u2018'},
    {u"rquote", u'\u2019'},
    {u"ldblquote", u'\u201C'},
    {u"rdblquote", u'\u201D'},
}};

// Settings that a nested group inherits and that its closing brace undoes; hiding a group
// therefore hides the groups inside it as well.
struct GroupState {
    bool hidden = false;
    int unicodeSkip = 1; // \ucN: characters that stand in for each \uN
};

bool isHiddenDestination(std::u16string_view word)
{
    for (const auto destination : HIDDEN_DESTINATIONS) {
        if (word == destination) {
            return true;
        }
    }
    return false;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// Serves one call of read(), because position and output are not reset. It holds only a view, so
// the input must outlive it.
class RtfReader {
public:
    explicit RtfReader(QStringView rtf) : rtf_(rtf) {}

    QString read()
    {
        while (at_ < rtf_.size()) {
            const QChar c = rtf_[at_++];
            if (c == u'{') {
                groups_.push_back(current_);
                groupStart_ = true;
                // A brace ends the run of replacement characters, even if fewer than announced
                // have been seen.
                pendingSkip_ = 0;
                continue;
            }
            if (c == u'}') {
                // A closing brace without an opening one leaves the settings as they are.
                if (!groups_.empty()) {
                    current_ = groups_.back();
                    groups_.pop_back();
                }
                pendingSkip_ = 0;
                continue;
            }
            // The flag is cleared before the token is handled, so only the first one after the
            // brace can name a destination.
            const bool wasGroupStart = groupStart_;
            groupStart_ = false;
            if (c == u'\\') {
                controlSequence(wasGroupStart);
            } else if (c != u'\r' && c != u'\n') {
                put(c);
            }
        }
        return text_;
    }

private:
    void put(QChar c)
    {
        // Skipping comes before the hidden test, so replacement characters are counted in hidden
        // groups too.
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (!current_.hidden) {
            text_.append(c);
        }
    }

    void controlSequence(bool atGroupStart)
    {
        if (at_ >= rtf_.size()) {
            return;
        }
        const QChar c = rtf_[at_];
        // controlWord needs at_ still on the first letter; the symbols below are one character
        // long and are consumed here.
        if (c.isLetter() && c.unicode() < 0x80) {
            controlWord(atGroupStart);
            return;
        }
        ++at_;
        switch (c.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            put(c);
            break;
        case u'~':
            put(QChar(u'\u00A0'));
            break;
        case u'_':
            put(QChar(u'-'));
            break;
        // For a backslash before CR LF, the CR gives the line feed and read() then drops the LF,
        // so one break results.
        case u'\r':
        case u'\n':
            put(QChar(u'\n'));
            break;
        case u'*':
            current_.hidden = true;
            break;
        case u'\'':
            hexByte();
            break;
        default: // \- (optional hyphen) and other symbols show nothing
            break;
        }
    }

    void hexByte()
    {
        if (at_ + 2 > rtf_.size()) {
            at_ = rtf_.size();
            return;
        }
        const int high = hexDigit(rtf_[at_]);
        const int low = hexDigit(rtf_[at_ + 1]);
        at_ += 2;
        if (high >= 0 && low >= 0) {
            // \'e1 gives 14 * 16 + 1 = 225, which is "á" in code page 1250. A pair with an invalid
            // digit is consumed but puts nothing.
            put(QChar(Cp1250ToUnicode(static_cast<unsigned char>(high * 16 + low))));
        }
    }

    void controlWord(bool atGroupStart)
    {
        const qsizetype start = at_;
        while (at_ < rtf_.size() && rtf_[at_].isLetter() && rtf_[at_].unicode() < 0x80) {
            ++at_;
        }
        const QStringView letters = rtf_.sliced(start, at_ - start);
        const std::u16string_view word(letters.utf16(), static_cast<std::size_t>(letters.size()));

        bool negative = false;
        if (at_ < rtf_.size() && rtf_[at_] == u'-') {
            negative = true;
            ++at_;
        }
        long parameter = 0;
        bool hasParameter = false;
        while (at_ < rtf_.size() && rtf_[at_].isDigit() && rtf_[at_].unicode() < 0x80) {
            // Parameters are 16-bit; longer digit runs are nonsense, not arithmetic.
            if (parameter < 1'000'000) {
                parameter = parameter * 10 + (rtf_[at_].unicode() - u'0');
            }
            hasParameter = true;
            ++at_;
        }
        if (negative) {
            parameter = -parameter;
        }
        // Only one space is the delimiter; a second one is text.
        if (at_ < rtf_.size() && rtf_[at_] == u' ') {
            ++at_; // the delimiter belongs to the word
        }

        if (atGroupStart && isHiddenDestination(word)) {
            current_.hidden = true;
            return;
        }
        if (word == u"u" && hasParameter) {
            // Negative values stand for the upper half of the 16-bit range.
            pendingSkip_ = 0;
            put(QChar(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter)));
            pendingSkip_ = current_.unicodeSkip;
            return;
        }
        if (word == u"uc" && hasParameter) {
            current_.unicodeSkip = parameter < 0 ? 0 : static_cast<int>(parameter);
            return;
        }
        // These go through put, so they stay out of hidden groups and count as replacement
        // characters.
        for (const auto& [name, character] : CHARACTER_WORDS) {
            if (word == name) {
                put(QChar(character));
                return;
            }
        }
        // Any other word counts as one replacement character after \uN.
        if (pendingSkip_ > 0) {
            --pendingSkip_;
        }
    }

    QStringView rtf_;
    // The next unread character, from 0 to rtf_.size().
    qsizetype at_ = 0;
    QString text_;
    GroupState current_;
    // The settings of the enclosing groups, innermost last; current_ is not among them.
    std::vector<GroupState> groups_;
    bool groupStart_ = false;
    int pendingSkip_ = 0;
};

} // namespace

QString RtfToPlainText(QStringView rtf)
{
    return RtfReader(rtf).read();
}
