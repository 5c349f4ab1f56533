// One parsed JSON text: Boost.JSON's parser builds the tree, and this class adds the reading rules
// that every JSON reader of the app shares (empty text, parse errors as values, exact doubles).
// The decoder (Json) and the record codec (VorsaSerialization) both read through it.
#pragma once

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/value.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::json {

class JsonDocument {
  public:
    enum class Status {
        Value,    // the text held one JSON value: see root()
        Empty,    // the text was empty or only white space
        NotJson,  // the text is not JSON: see error()
    };

    // Deepest nesting of arrays and objects accepted; deeper texts are not JSON for this reader.
    static constexpr std::size_t kMaxDepth = 64;

    // Parses text at once. Never throws: every failure, running out of memory included, is a status.
    // Numbers with a fraction or an exponent are read as the nearest double (Boost.JSON's own reading
    // may be one unit off in the last place); bytes that are not valid UTF-8 are kept as they are, so
    // a stray byte in one text does not make a whole file unreadable; a leading UTF-8 byte-order mark
    // is skipped.
    explicit JsonDocument(std::string_view text);

    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // What the text held.
    Status status() const { return status_; }
    // The parsed value; null unless status() is Value. Lives as long as the document.
    const boost::json::value& root() const { return root_; }
    // Why the text is not JSON, with the offset of the fault (for example "syntax error at offset 7");
    // empty unless status() is NotJson.
    const std::string& error() const { return error_; }
    // True when some object of the text names a member twice. The tree keeps only the last of such
    // members; a reader that must not guess which one was meant asks this (it walks the tree once).
    bool hasRepeatedMembers() const;

  private:
    void parse(std::string_view text);

    boost::json::monotonic_resource resource_;
    boost::json::value root_ = boost::json::value(boost::json::storage_ptr(&resource_));
    Status status_{Status::Empty};
    std::size_t membersParsed_{0};  // members of every object as the text wrote them, repeats included
    std::string error_;
};

}  // namespace engine::json
