#pragma once

#include <optional>
#include <string_view>

// Walks the whitespace-separated words of a text (the service switch file and
// the image snapshot file are read word by word).
class SettingsWords {
public:
    explicit SettingsWords(std::string_view text) : text_(text) {}

    // The next word without taking it; nullopt at the end of the text.
    std::optional<std::string_view> peek() const
    {
        const auto start = text_.find_first_not_of(WHITESPACE);
        if (start == std::string_view::npos) {
            return std::nullopt;
        }
        return text_.substr(start, text_.find_first_of(WHITESPACE, start) - start);
    }

    void skip()
    {
        const auto start = text_.find_first_not_of(WHITESPACE);
        const auto end =
            start == std::string_view::npos ? start : text_.find_first_of(WHITESPACE, start);
        text_ = end == std::string_view::npos ? std::string_view{} : text_.substr(end);
    }

private:
    static constexpr std::string_view WHITESPACE = " \t\r\n\v\f";
    std::string_view text_;
};
