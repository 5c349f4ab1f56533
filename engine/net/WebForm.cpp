// Form encoding byte by byte; UTF-8 text is encoded as its bytes, which is what form decoders expect.
#include "engine/net/WebForm.h"

#include <array>
#include <cstddef>

namespace engine {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// What each byte becomes: itself, "+" or %XX.
enum ByteClass : unsigned char { kEscaped, kKept, kSpace };

constexpr std::array<ByteClass, 256> makeClasses() {
    std::array<ByteClass, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '*' || c == '-' || c == '.' || c == '_';
        classes[static_cast<std::size_t>(c)] = kept ? kKept : (c == ' ' ? kSpace : kEscaped);
    }
    return classes;
}

constexpr std::array<ByteClass, 256> kClassOf = makeClasses();

}  // namespace

void WebForm::addField(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
    valueEncoded_.push_back(false);
}

void WebForm::addEncodedField(std::string name, std::string encodedValue) {
    fields_.emplace_back(std::move(name), std::move(encodedValue));
    valueEncoded_.push_back(true);
}

std::string WebForm::encoded() const {
    std::string out;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const auto& [name, value] = fields_[i];
        if (i > 0) {
            out.push_back('&');
        }
        appendEncoded(out, name);
        out.push_back('=');
        if (valueEncoded_[i]) {
            out.append(value);
        } else {
            appendEncoded(out, value);
        }
    }
    return out;
}

void WebForm::appendEncoded(std::string& out, std::string_view text) {
    // One pass counts the bytes that grow to %XX, so the output is sized once and filled through a
    // pointer: a report's body is megabytes, and growing it byte by byte costs more than encoding.
    std::size_t escaped = 0;
    for (const char ch : text) {
        escaped += static_cast<std::size_t>(kClassOf[static_cast<unsigned char>(ch)] == kEscaped);
    }
    const std::size_t start = out.size();
    out.resize(start + text.size() + 2 * escaped);
    char* to = out.data() + start;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (kClassOf[c]) {
            case kKept:
                *to++ = ch;
                break;
            case kSpace:
                *to++ = '+';
                break;
            default:
                to[0] = '%';
                to[1] = kHex[c >> 4];
                to[2] = kHex[c & 0x0F];
                to += 3;
                break;
        }
    }
}

}  // namespace engine
