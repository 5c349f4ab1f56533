// Readable names for the cases of parametrised tests. A test name may hold only letters, digits and
// underscores, so these helpers spell a case's text or number in those characters; the suites'
// name generators (the fourth argument of INSTANTIATE_TEST_SUITE_P) build their names from them.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace testing_support {

// Spells a text as a test name: letters and digits stay, every other character becomes a word
// between underscores ("../x" gives "Dot_Dot_Slash_x"), other bytes their hex value ("xC3"), and ""
// gives "Empty".
inline std::string CaseName(std::string_view text) {
    struct Word {
        char c;
        const char* word;
    };
    static constexpr Word kWords[] = {
        {' ', "Space"},        {'.', "Dot"},         {',', "Comma"},
        {':', "Colon"},        {';', "Semicolon"},   {'/', "Slash"},
        {'\\', "Backslash"},   {'%', "Percent"},     {'&', "And"},
        {'=', "Equals"},       {'+', "Plus"},        {'-', "Dash"},
        {'*', "Star"},         {'~', "Tilde"},       {'#', "Hash"},
        {'?', "Question"},     {'!', "Bang"},        {'@', "At"},
        {'$', "Dollar"},       {'\'', "Apostrophe"}, {'"', "Quote"},
        {'(', "OpenParen"},    {')', "CloseParen"},  {'[', "OpenBracket"},
        {']', "CloseBracket"}, {'{', "OpenBrace"},   {'}', "CloseBrace"},
        {'<', "Less"},         {'>', "Greater"},     {'\r', "CR"},
        {'\n', "LF"},          {'\t', "Tab"},        {'_', ""},
    };
    std::string name;
    const auto separate = [&name] {
        if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    };
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            name += c;
            continue;
        }
        separate();
        const Word* known = nullptr;
        for (const Word& entry : kWords) {
            if (entry.c == c) {
                known = &entry;
            }
        }
        if (known) {
            name += known->word;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "x%02X", static_cast<unsigned>(byte));
            name += hex;
        }
        separate();
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name.empty() ? "Empty" : name;
}

// Spells a number as a test name: "0_5" for 0.5, "Minus1" for -1.
inline std::string NumberName(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value < 0 ? -value : value);
    std::string name = value < 0 ? "Minus" : "";
    for (const char c : std::string_view(text)) {
        name += c == '.' ? '_' : c;
    }
    return name;
}

// The digits of a text alone ("2019-03-07 09:05:00" gives "20190307090500"), or the text spelled
// when it has none.
inline std::string DigitsName(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return digits.empty() ? CaseName(text) : digits;
}

}  // namespace testing_support
