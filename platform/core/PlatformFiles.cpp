/*
 * Turns short file names into full paths under the persistent data directory and hands each
 * operation to engine::Storage, keeping no state between calls. PathOf joins the text unchanged,
 * so an id goes through FileNameId before it becomes part of a name.
 */
#include "platform/core/PlatformFiles.h"

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace Vorsa::Framework::Managers {

std::string PlatformFiles::FileNameId(std::string_view id) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(id.size());
    for (const char ch : id) {
        // Where char is signed, a byte above 0x7F would be negative and c >> 4 would index before
        // kHex.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_') {
            out.push_back(ch);
        } else {
            // "/" is 0x2F and becomes "%2F". "%" itself becomes "%25", so two different ids cannot
            // give the same text.
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string PlatformFiles::PathOf(std::string_view name) {
    return engine::Storage::current().persistentDataPath() + std::string(name);
}

bool PlatformFiles::Exists(std::string_view name) {
    return engine::Storage::exists(PathOf(name));
}

std::optional<std::string> PlatformFiles::Read(std::string_view name) {
    return engine::Storage::readAllText(PathOf(name));
}

bool PlatformFiles::Write(std::string_view name, std::string_view text) {
    return engine::Storage::writeAllText(PathOf(name), text);
}

bool PlatformFiles::Delete(std::string_view name) {
    return engine::Storage::remove(PathOf(name));
}

bool PlatformFiles::MoveAside(std::string_view name, std::string_view why) {
    return engine::Storage::moveAside(PathOf(name), why);
}

}  // namespace Vorsa::Framework::Managers
