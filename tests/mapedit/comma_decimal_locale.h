#pragma once

#include <filesystem>
#include <string>

// Switches LC_NUMERIC to Czech or German, where printf writes a decimal
// comma, for the object's lifetime. When the system has neither locale, one
// is compiled with localedef into a scratch folder. active() tells whether
// the switch worked.
class CommaDecimalLocale {
public:
    CommaDecimalLocale();
    ~CommaDecimalLocale();
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool active() const { return active_; }

private:
    bool trySystemLocales();
    bool tryCompiledLocale();

    std::string previous_;
    std::filesystem::path scratch_;
    bool active_ = false;
};
