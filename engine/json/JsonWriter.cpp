// JSON text writing. A string is measured first and then written in place, so that escapes cost no
// append of their own; UTF-8 is checked on the way, in both passes alike.
#include "engine/json/JsonWriter.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::json {
namespace {

// Bytes of JSON text written for each byte below 0x80: 1 for printable ASCII, 2 for the short escapes
// (\" \\ \b \f \n \r \t), 6 for the other control characters (\u0000). 0 marks the bytes from 0x80 up,
// which start (or break) a UTF-8 sequence.
constexpr std::array<std::uint8_t, 256> kWrittenLength = [] {
    std::array<std::uint8_t, 256> length{};
    for (std::size_t c = 0; c < 0x80; ++c) {
        length[c] = c < 0x20 ? 6 : 1;
    }
    for (const char c : {'"', '\\', '\b', '\f', '\n', '\r', '\t'}) {
        length[static_cast<unsigned char>(c)] = 2;
    }
    return length;
}();

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence that starts at p (whose first byte is 0x80 or above), or 0 when
// it is not one: stray continuation bytes, overlong forms, surrogates and code points above U+10FFFF.
std::size_t utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char lead = p[0];
    std::size_t length = 0;
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        secondMin = lead == 0xE0 ? 0xA0 : 0x80;
        secondMax = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        secondMin = lead == 0xF0 ? 0x90 : 0x80;
        secondMax = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - p) < length || p[1] < secondMin || p[1] > secondMax) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(p[i])) {
            return 0;
        }
    }
    return length;
}

// Number of bytes at the start of [p, end) that are copied unchanged (kWrittenLength 1). Eight bytes
// are tested at a time: a byte needs attention when it is below 0x20, is '"' or '\\', or has its top
// bit set; the lowest flagged byte of a word is always a true one.
std::size_t plainRunLength(const unsigned char* const begin, const unsigned char* const end) {
    const unsigned char* p = begin;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kHighBits = 0x8080808080808080u;
        while (end - p >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, sizeof word);
            const std::uint64_t quote = word ^ (kOnes * '"');
            const std::uint64_t backslash = word ^ (kOnes * '\\');
            const std::uint64_t flagged = (((word - kOnes * 0x20) & ~word) | ((quote - kOnes) & ~quote) |
                                           ((backslash - kOnes) & ~backslash) | word) &
                                          kHighBits;
            if (flagged != 0) {
                return static_cast<std::size_t>(p - begin) +
                       static_cast<std::size_t>(std::countr_zero(flagged) / 8);
            }
            p += 8;
        }
    }
    while (p < end && kWrittenLength[*p] == 1) {
        ++p;
    }
    return static_cast<std::size_t>(p - begin);
}

// Writes the escape of an ASCII byte whose written length is 2 or 6; returns the next write position.
char* writeEscape(char* out, unsigned char c) {
    *out++ = '\\';
    switch (c) {
        case '"':
        case '\\':
            *out++ = static_cast<char>(c);
            return out;
        case '\b':
            *out++ = 'b';
            return out;
        case '\f':
            *out++ = 'f';
            return out;
        case '\n':
            *out++ = 'n';
            return out;
        case '\r':
            *out++ = 'r';
            return out;
        case '\t':
            *out++ = 't';
            return out;
        default: {
            constexpr char kHex[] = "0123456789abcdef";
            *out++ = 'u';
            *out++ = '0';
            *out++ = '0';
            *out++ = kHex[c >> 4];
            *out++ = kHex[c & 0x0F];
            return out;
        }
    }
}

// Length of the JSON string that appendQuoted writes for [p, end), quotes included.
std::size_t quotedLength(const unsigned char* p, const unsigned char* const end) {
    std::size_t length = 2;
    while (p < end) {
        const std::size_t run = plainRunLength(p, end);
        length += run;
        p += run;
        if (p == end) {
            break;
        }
        if (const std::size_t written = kWrittenLength[*p]) {
            length += written;
            ++p;
        } else if (const std::size_t sequence = utf8SequenceLength(p, end)) {
            length += sequence;
            p += sequence;
        } else {
            length += kReplacementCharacter.size();
            ++p;
        }
    }
    return length;
}

}  // namespace

void JsonWriter::writeNull() {
    beginValue();
    out_.append("null");
}

void JsonWriter::writeBool(bool value) {
    beginValue();
    out_.append(value ? "true" : "false");
}

void JsonWriter::writeFloat(float value) {
    beginValue();
    NumberText::appendShortestFloat(out_, value);
}

void JsonWriter::writeDouble(double value) {
    beginValue();
    NumberText::appendShortestDouble(out_, value);
}

void JsonWriter::writeString(std::string_view text) {
    beginValue();
    appendQuoted(out_, text);
}

void JsonWriter::beginObject() {
    beginValue();
    out_.push_back('{');
    needsComma_ = false;
}

void JsonWriter::writeKey(std::string_view key) {
    if (needsComma_) {
        out_.push_back(',');
    }
    appendQuoted(out_, key);
    out_.push_back(':');
    needsComma_ = false;
}

void JsonWriter::endObject() {
    out_.push_back('}');
    needsComma_ = true;
}

void JsonWriter::beginArray() {
    beginValue();
    out_.push_back('[');
    needsComma_ = false;
}

void JsonWriter::endArray() {
    out_.push_back(']');
    needsComma_ = true;
}

void JsonWriter::appendQuoted(std::string& out, std::string_view text) {
    // Measure first, then write in place: one resize instead of an append per escape.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    const std::size_t start = out.size();
    out.resize(start + quotedLength(p, end));
    char* w = out.data() + start;

    *w++ = '"';
    while (p < end) {
        const std::size_t run = plainRunLength(p, end);
        std::memcpy(w, p, run);
        w += run;
        p += run;
        if (p == end) {
            break;
        }
        if (kWrittenLength[*p] != 0) {
            w = writeEscape(w, *p++);
        } else if (const std::size_t sequence = utf8SequenceLength(p, end)) {
            std::memcpy(w, p, sequence);
            w += sequence;
            p += sequence;
        } else {
            std::memcpy(w, kReplacementCharacter.data(), kReplacementCharacter.size());
            w += kReplacementCharacter.size();
            ++p;
        }
    }
    *w = '"';
}

}  // namespace engine::json
