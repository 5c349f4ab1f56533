// The part of the record codec that does not depend on the record type: what the root of a parsed
// text means for a record.
#include "framework/serialization/VorsaSerialization.h"

namespace Vorsa::Framework::Utils {
namespace {

const char* kindName(boost::json::kind kind) {
    switch (kind) {
        case boost::json::kind::null:
            return "null";
        case boost::json::kind::bool_:
            return "a bool";
        case boost::json::kind::int64:
        case boost::json::kind::uint64:
        case boost::json::kind::double_:
            return "a number";
        case boost::json::kind::string:
            return "a string";
        case boost::json::kind::array:
            return "an array";
        case boost::json::kind::object:
            return "an object";
    }
    return "an unknown value";
}

}  // namespace

const boost::json::value* VorsaSerialization::RecordRoot(const engine::toolkit::JsonDocument& document,
                                                         std::string& error) {
    switch (document.status()) {
        case engine::toolkit::JsonDocument::Status::Empty:
            return nullptr;
        case engine::toolkit::JsonDocument::Status::NotJson:
            error = "not JSON: " + document.error();
            return nullptr;
        case engine::toolkit::JsonDocument::Status::Value:
            break;
    }
    const boost::json::value& root = document.root();
    if (root.is_object()) {
        return &root;
    }
    if (!root.is_null()) {
        error = std::string("expected a JSON object, found ") + kindName(root.kind());
    }
    return nullptr;
}

}  // namespace Vorsa::Framework::Utils
