// Facts about the device the app runs on: the platform, the operating system, the system language,
// the current culture's two-letter language and the app's version. Read from the running system at
// start; tests and the app may set any of them.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { Android, IPhone, Windows, Other };

class DeviceInfo {
  public:
    RuntimePlatform platform{RuntimePlatform::Other};
    std::string operatingSystem;            // e.g. "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0 x86_64)"
    std::string systemLanguage{"Unknown"};  // English name: "Spanish", "Serbo-Croatian", "Chinese Simplified"
    std::string cultureLanguage{"iv"};      // two-letter ISO 639-1 code; "iv" for the invariant culture
    std::string appVersion{"0.0.0"};

    // The facts of the running system (locale from LC_ALL, LC_MESSAGES or LANG).
    static DeviceInfo detect();
    // Fills systemLanguage and cultureLanguage from a POSIX locale name such as "es_MX.UTF-8".
    void setLocale(std::string_view locale);

    // The device facts of the engine that exists now.
    static DeviceInfo& current();
};

// The English name of a language given as an ISO 639-1 code and an optional region ("zh", "TW").
std::string languageNameOf(std::string_view code, std::string_view region = {});

}  // namespace engine
