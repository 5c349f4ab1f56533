// Reading the localization table and answering lookups.
#include "engine/toolkit/Localization.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace engine::toolkit {
namespace {

// Holds the texts of one current language in a single shared table and answers lookups from it.
// Setting a language empties that table, reads the resource again and keeps only the lines of
// sections that name the language. Lookups never touch the resource; a key without a text comes
// back unchanged. Listing the languages runs the same parser but leaves the shared table alone.
struct Table {
    std::string language;
    // The transparent comparison lets lookups take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> texts;
    // Keys already warned about in this language; cleared on each language change, so a key may be
    // reported again afterwards.
    std::set<std::string, std::less<>> reported;
};

Table& table() {
    static Table instance;
    return instance;
}

// Stripping the carriage return matters because getline leaves it at the end of each line in files
// with CRLF line ends.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Only the two known escapes are replaced; any other backslash, one at the end included, stays as
// written. Reading left to right and skipping both characters of a pair means two backslashes
// followed by n give one backslash and the letter n, not a line break.
std::string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out.push_back(text[i + 1] == 'n' ? '\n' : '\\');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The language names of a section line "[A, B]".
std::vector<std::string> sectionNames(std::string_view line) {
    std::vector<std::string> names;
    // The caller has matched both brackets, so the line has at least two characters; "[]" leaves
    // nothing inside and names no language.
    std::string_view inside = line.substr(1, line.size() - 2);
    while (!inside.empty()) {
        const auto comma = inside.find(',');
        const std::string_view name = trim(inside.substr(0, comma));
        // Empty names are dropped: "[A, , B]" gives A and B.
        if (!name.empty()) {
            names.emplace_back(name);
        }
        inside = comma == std::string_view::npos ? std::string_view{} : inside.substr(comma + 1);
    }
    return names;
}

// Walks the table's lines: each language section and each "key = text" of the wanted language.
// Returns the languages named; fills texts when wanted is among them.
std::vector<std::string> read(const std::string& source, std::string_view wanted,
                              std::map<std::string, std::string, std::less<>>* texts) {
    std::vector<std::string> languages;
    bool inWanted = false;
    bool inAny = false;
    std::istringstream lines(source);
    std::string raw;
    for (int number = 1; std::getline(lines, raw); ++number) {
        // This view points into raw, so it holds only until the next getline.
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            const auto names = sectionNames(line);
            inAny = true;
            // Decided anew at each section line, so a language may be spread over several sections
            // and their texts add up.
            inWanted = std::find(names.begin(), names.end(), wanted) != names.end();
            for (const std::string& name : names) {
                if (std::find(languages.begin(), languages.end(), name) == languages.end()) {
                    languages.push_back(name);
                }
            }
            continue;
        }
        const auto equals = line.find('=');
        // A line with "=" before the first section belongs to no language and is skipped too.
        // Warnings are given only when texts are being collected, so merely listing the languages
        // does not log them.
        if (equals == std::string_view::npos || !inAny) {
            if (texts) {
                Log::warning("Localization table line " + std::to_string(number) +
                             " is not \"[Language]\" or " +
                             "\"Key = Text\" inside a language; it is ignored");
            }
            continue;
        }
        // The first "=" splits the line, so "Sum = a = b" stores "a = b" under "Sum".
        if (inWanted && texts) {
            (*texts)[std::string(trim(line.substr(0, equals)))] = unescape(trim(line.substr(equals + 1)));
        }
    }
    return languages;
}

std::optional<std::string> source() {
    Engine* engine = Engine::tryCurrent();
    if (!engine) {
        Log::error("The localization table cannot be read without an engine");
        return std::nullopt;
    }
    const auto path = engine->resources().locate(Localization::kResource);
    return path ? Storage::readAllText(*path) : std::nullopt;
}

}  // namespace

const std::string& Localization::language() {
    return table().language;
}

bool Localization::setLanguage(std::string_view name) {
    Table& t = table();
    // The new name is kept and the old texts are dropped before anything can fail, so after a
    // failure language() returns the requested name and no text of the previous language remains.
    t.language = name;
    t.texts.clear();
    t.reported.clear();
    const auto text = source();
    if (!text) {
        Log::error("The localization table '" + std::string(kResource) +
                   "' is missing; every key reads as itself");
        return false;
    }
    const auto languages = read(*text, name, &t.texts);
    // Tests the section names rather than the texts, so a language whose section is empty still
    // counts as found.
    if (std::find(languages.begin(), languages.end(), name) == languages.end()) {
        Log::error("The localization table has no language '" + std::string(name) +
                   "'; every key reads as itself");
        return false;
    }
    return true;
}

std::string Localization::get(std::string_view key) {
    Table& t = table();
    if (auto found = t.texts.find(key); found != t.texts.end()) {
        return found->second;
    }
    // The insertion succeeds only the first time a key is missed, which limits the warning to one
    // per key.
    if (t.reported.insert(std::string(key)).second) {
        Log::warning("The localization table has no text for '" + std::string(key) + "' in '" + t.language +
                     "'");
    }
    return std::string(key);
}

bool Localization::has(std::string_view key) {
    return table().texts.count(key) != 0;
}

std::vector<std::string> Localization::knownLanguages() {
    const auto text = source();
    // No section yields an empty name, so "" matches none, and the null map means no texts are
    // stored.
    return text ? read(*text, "", nullptr) : std::vector<std::string>{};
}

}  // namespace engine::toolkit
