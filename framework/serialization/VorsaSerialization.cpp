// The part of the record codec that does not depend on the record type: what the root of a parsed
// text means for a record.
#include "framework/serialization/VorsaSerialization.h"

namespace Vorsa::Framework::Utils {

const boost::json::value* VorsaSerialization::RecordRoot(const engine::json::JsonDocument& document,
                                                         std::string& error) {
    switch (document.status()) {
        case engine::json::JsonDocument::Status::Empty:
            return nullptr;
        case engine::json::JsonDocument::Status::NotJson:
            error = "not JSON: " + document.error();
            return nullptr;
        case engine::json::JsonDocument::Status::Value:
            break;
    }
    const boost::json::value& root = document.root();
    if (root.is_object()) {
        return &root;
    }
    if (!root.is_null()) {
        error = std::string("expected a JSON object, found ") + RecordJsonReader::kindName(root.kind());
    }
    return nullptr;
}

}  // namespace Vorsa::Framework::Utils
