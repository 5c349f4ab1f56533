// Detection of the device facts on the build's platform, and the locale-to-language table.
#include "engine/device/DeviceInfo.h"

#include "engine/core/Engine.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace engine {
namespace {

// Gathers the platform, the operating system's description and the user's language into a
// DeviceInfo. detect() picks the platform at compile time, builds the system text from uname and
// the os-release file, and hands the first locale variable that is set to setLocale(). That splits
// the locale and looks its language up through languageNameOf(), which searches this table in
// order. Several codes may share a name: "he" and the older "iw" both give Hebrew.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},      {"ar", "Arabic"},         {"eu", "Basque"},         {"be", "Belarusian"},
    {"bg", "Bulgarian"},      {"ca", "Catalan"},        {"cs", "Czech"},          {"da", "Danish"},
    {"nl", "Dutch"},          {"en", "English"},        {"et", "Estonian"},       {"fo", "Faroese"},
    {"fi", "Finnish"},        {"fr", "French"},         {"de", "German"},         {"el", "Greek"},
    {"he", "Hebrew"},         {"iw", "Hebrew"},         {"hu", "Hungarian"},      {"is", "Icelandic"},
    {"id", "Indonesian"},     {"in", "Indonesian"},     {"it", "Italian"},        {"ja", "Japanese"},
    {"ko", "Korean"},         {"lv", "Latvian"},        {"lt", "Lithuanian"},     {"no", "Norwegian"},
    {"nb", "Norwegian"},      {"nn", "Norwegian"},      {"pl", "Polish"},         {"pt", "Portuguese"},
    {"ro", "Romanian"},       {"ru", "Russian"},        {"sh", "Serbo-Croatian"}, {"sr", "Serbo-Croatian"},
    {"hr", "Serbo-Croatian"}, {"bs", "Serbo-Croatian"}, {"sk", "Slovak"},         {"sl", "Slovenian"},
    {"es", "Spanish"},        {"sv", "Swedish"},        {"th", "Thai"},           {"tr", "Turkish"},
    {"uk", "Ukrainian"},      {"vi", "Vietnamese"},
};

std::string lower(std::string_view text) {
    std::string out(text);
    // Taking unsigned char matters, since std::tolower is undefined for negative values other than
    // EOF, which a plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string readOsPrettyName() {
    std::ifstream file("/etc/os-release");
    std::string line;
    while (std::getline(file, line)) {
        // rfind with position 0 can match only at the start of the line, so this is a prefix test;
        // the prefix is 12 characters long, which is where the value begins.
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            std::string value = line.substr(12);
            // Quotes are removed only as a pair; the size check keeps a lone quote from counting
            // as both ends.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}

}  // namespace

std::string languageNameOf(std::string_view code, std::string_view region) {
    const std::string c = lower(code);
    // Chinese is kept out of the table because its name depends on the region or script: "zh" with
    // "TW" gives Chinese Traditional, and with no region plain Chinese.
    if (c == "zh") {
        const std::string r = lower(region);
        if (r == "cn" || r == "sg" || r == "hans") {
            return "Chinese Simplified";
        }
        if (r == "tw" || r == "hk" || r == "mo" || r == "hant") {
            return "Chinese Traditional";
        }
        return "Chinese";
    }
    for (const auto& [iso, name] : kLanguages) {
        if (iso == c) {
            return std::string(name);
        }
    }
    return "Unknown";
}

// Splits a locale into language and region and sets both language fields. "pt_BR.UTF-8" is cut to
// "pt_BR", then to code "pt" and region "BR", giving "Portuguese" and "pt". The region affects
// only systemLanguage.
void DeviceInfo::setLocale(std::string_view locale) {
    // "language[_REGION][.codeset][@modifier]"
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    const auto separator = base.find_first_of("_-");
    const std::string_view code = base.substr(0, separator);
    const std::string_view region =
        separator == std::string_view::npos ? std::string_view{} : base.substr(separator + 1);
    // "C.UTF-8" has become "C" by now and lands here, as does an empty locale. A three-letter code
    // passes, so one missing from the table gives "Unknown" but keeps its own code in
    // cultureLanguage.
    const bool invariant = code.empty() || code == "C" || code == "POSIX" || code.size() > 3;
    if (invariant) {
        systemLanguage = "Unknown";
        cultureLanguage = "iv";
        return;
    }
    systemLanguage = languageNameOf(code, region);
    cultureLanguage = lower(code);
}

DeviceInfo DeviceInfo::detect() {
    DeviceInfo info;
#if defined(__ANDROID__)
    info.platform = RuntimePlatform::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    info.platform = RuntimePlatform::IPhone;
#elif defined(_WIN32)
    info.platform = RuntimePlatform::Windows;
#else
    info.platform = RuntimePlatform::Other;
#endif
    struct utsname names {};
    std::string kernel;
    if (uname(&names) == 0) {
        kernel = std::string(names.sysname) + " " + names.release + " " + names.machine;
    }
    const std::string pretty = readOsPrettyName();
    // Without a pretty name the kernel text stands alone, and it is empty if uname failed too.
    info.operatingSystem = pretty.empty() ? kernel : pretty + " (" + kernel + ")";
    // This is the POSIX order of precedence for messages. The first non-empty variable decides,
    // even when it holds "C"; if none is set, setLocale() is not called and the language fields
    // keep their initial values.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            info.setLocale(value);
            break;
        }
    }
    return info;
}

DeviceInfo& DeviceInfo::current() {
    return Engine::current().device();
}

}  // namespace engine
