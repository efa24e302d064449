#pragma once
#include <locale>
#include <string>

// A number format with a decimal comma and a point between thousands, as many European
// devices use; built from a facet so that it exists whatever locales the machine has.
inline std::locale CommaLocale() {
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    return std::locale(std::locale::classic(), new CommaPunct);
}

// Makes a locale the global one for the life of a test.
class GlobalLocale {
public:
    explicit GlobalLocale(const std::locale& locale) : previous(std::locale::global(locale)) {}
    ~GlobalLocale() { std::locale::global(previous); }
    GlobalLocale(const GlobalLocale&) = delete;
    GlobalLocale& operator=(const GlobalLocale&) = delete;

private:
    std::locale previous;
};
