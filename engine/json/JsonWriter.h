// Appends JSON text to a string, value by value: the commas between members and elements, escaped
// strings, and numbers in the text of NumberText. The encoder (Json) and the record codec
// (VorsaSerialization) both write through it, straight into their output string.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "engine/core/NumberText.h"

namespace engine::json {

class JsonWriter {
  public:
    // Writes into out, after what it holds already.
    explicit JsonWriter(std::string& out) : out_(out) {}

    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    // Writes null.
    void writeNull();
    // Writes true or false.
    void writeBool(bool value);
    // Writes an integer in plain decimal.
    void writeInteger(std::integral auto value);
    // Writes a float in the shortest text that reads back to the same float; NaN and infinities,
    // which JSON cannot hold, are written as 0.
    void writeFloat(float value);
    // Writes a double in the shortest text that reads back to the same double; NaN and infinities
    // are written as 0.
    void writeDouble(double value);
    // Writes a string with quotes, backslashes and control characters escaped. Valid UTF-8 is
    // copied as it is; each byte that is not part of a valid UTF-8 sequence becomes U+FFFD, so the
    // text written is always valid JSON.
    void writeString(std::string_view text);

    // Opens an object; write a key before each of its values.
    void beginObject();
    // Writes the name of the next member of the open object.
    void writeKey(std::string_view key);
    // Closes the open object.
    void endObject();
    // Opens an array.
    void beginArray();
    // Closes the open array.
    void endArray();

    // Appends text as a JSON string, quotes included, by the rules of writeString.
    static void appendQuoted(std::string& out, std::string_view text);

  private:
    // Writes the comma that separates this value from the one before it, if any.
    void beginValue() {
        if (needsComma_) {
            out_.push_back(',');
        }
        needsComma_ = true;
    }

    std::string& out_;
    bool needsComma_{false};  // a value was written in the open array or object
};

void JsonWriter::writeInteger(std::integral auto value) {
    beginValue();
    NumberText::appendInteger(out_, value);
}

}  // namespace engine::json
