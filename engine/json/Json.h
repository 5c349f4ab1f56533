// The engine's JSON encoder and decoder over JsonValue hash tables, in the manner of a widget
// toolkit's small JSON helper. Text is written with JsonWriter and read with JsonDocument (Boost.JSON).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace engine::json {

class Json {
  public:
    // JSON text of value, without white space; tables keep their insertion order. Integers are written
    // without a fraction ("3"), floats and doubles in the shortest text that reads back to the same
    // value ("60.016666", "5"), NaN and infinities as 0. Only running out of memory can fail, and that
    // ends the program.
    // NOLINTNEXTLINE(bugprone-exception-escape) only std::bad_alloc escapes, and ending then is meant.
    static std::string Encode(const JsonValue& value) noexcept;

    // The value of a JSON text, or none when the text is empty or not JSON; then, if error is given,
    // it receives why, ready for a log line. Every number is decoded as a double (3 gives 3.0,
    // 1.9 gives 1.9): callers that want integers convert, for example by truncation.
    static std::optional<JsonValue> Decode(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine::json
