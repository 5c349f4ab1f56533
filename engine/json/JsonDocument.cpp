// Parses with Boost.JSON's basic_parser and a handler of our own that builds the usual tree through
// value_stack, so that the tree lives in the document's monotonic arena. The handler differs from
// Boost.JSON's in one thing: doubles are read again from their text with std::from_chars, which is
// exact, where Boost.JSON 1.81 may be one unit off in the last place for long numbers.
#include "engine/json/JsonDocument.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/error.hpp>
#include <boost/json/value_stack.hpp>

#include <charconv>
#include <exception>
#include <utility>
#include <vector>

namespace engine::json {
namespace {

class TreeHandler {
  public:
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    // The tree goes to storage; the parser's own scratch space stays on the heap, so that it is
    // given back when parsing ends instead of staying in the arena with the tree.
    explicit TreeHandler(boost::json::storage_ptr storage) { stack_.reset(std::move(storage)); }

    boost::json::value release() { return stack_.release(); }
    // The members of every object parsed so far, as the text wrote them.
    std::size_t membersParsed() const { return membersParsed_; }

    bool on_document_begin(boost::json::error_code&) { return true; }
    bool on_document_end(boost::json::error_code&) { return true; }
    bool on_object_begin(boost::json::error_code&) { return true; }
    bool on_object_end(std::size_t n, boost::json::error_code&) {
        stack_.push_object(n);
        membersParsed_ += n;
        return true;
    }
    bool on_array_begin(boost::json::error_code&) { return true; }
    bool on_array_end(std::size_t n, boost::json::error_code&) {
        stack_.push_array(n);
        return true;
    }
    bool on_key_part(boost::json::string_view s, std::size_t, boost::json::error_code&) {
        stack_.push_chars(s);
        return true;
    }
    bool on_key(boost::json::string_view s, std::size_t, boost::json::error_code&) {
        stack_.push_key(s);
        return true;
    }
    bool on_string_part(boost::json::string_view s, std::size_t, boost::json::error_code&) {
        stack_.push_chars(s);
        return true;
    }
    bool on_string(boost::json::string_view s, std::size_t, boost::json::error_code&) {
        stack_.push_string(s);
        return true;
    }
    bool on_number_part(boost::json::string_view s, boost::json::error_code&) {
        numberText_.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, boost::json::string_view, boost::json::error_code&) {
        numberText_.clear();
        stack_.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, boost::json::string_view, boost::json::error_code&) {
        numberText_.clear();
        stack_.push_uint64(u);
        return true;
    }
    bool on_double(double d, boost::json::string_view s, boost::json::error_code&) {
        std::string_view text(s.data(), s.size());
        if (!numberText_.empty()) {
            numberText_.append(text);
            text = numberText_;
        }
        double exact = 0.0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), exact);
        // Out of range (1e400): keep the parser's own value, an infinity or zero.
        stack_.push_double(result.ec == std::errc() ? exact : d);
        numberText_.clear();
        return true;
    }
    bool on_bool(bool b, boost::json::error_code&) {
        stack_.push_bool(b);
        return true;
    }
    bool on_null(boost::json::error_code&) {
        stack_.push_null();
        return true;
    }
    bool on_comment_part(boost::json::string_view, boost::json::error_code&) { return true; }
    bool on_comment(boost::json::string_view, boost::json::error_code&) { return true; }

  private:
    boost::json::value_stack stack_;
    std::string numberText_;  // a number split across input pieces; unused for whole texts
    std::size_t membersParsed_{0};
};

// The members of every object in the tree, each counted once.
std::size_t membersInTree(const boost::json::value& root) {
    std::size_t count = 0;
    std::vector<const boost::json::value*> pending{&root};
    while (!pending.empty()) {
        const boost::json::value* value = pending.back();
        pending.pop_back();
        if (const boost::json::object* object = value->if_object()) {
            count += object->size();
            for (const auto& member : *object) {
                pending.push_back(&member.value());
            }
        } else if (const boost::json::array* array = value->if_array()) {
            for (const boost::json::value& element : *array) {
                pending.push_back(&element);
            }
        }
    }
    return count;
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string faultText(const boost::json::error_code& ec, std::size_t offset) {
    return ec.message() + " at offset " + std::to_string(offset);
}

}  // namespace

JsonDocument::JsonDocument(std::string_view text) {
    try {
        parse(text);
    } catch (const std::exception& e) {
        // Only memory exhaustion throws here; the partial tree is dropped with the parser.
        root_ = nullptr;
        status_ = Status::NotJson;
        error_ = std::string("cannot be read: ") + e.what();
    }
}

void JsonDocument::parse(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    if (isBlank(text)) {
        status_ = Status::Empty;
        return;
    }
    boost::json::parse_options options;
    options.max_depth = kMaxDepth;
    options.allow_invalid_utf8 = true;
    boost::json::basic_parser<TreeHandler> parser(options, boost::json::storage_ptr(&resource_));
    boost::json::error_code ec;
    const std::size_t consumed = parser.write_some(false, text.data(), text.size(), ec);
    if (!ec && consumed < text.size()) {
        ec = boost::json::error::extra_data;
    }
    if (ec) {
        status_ = Status::NotJson;
        error_ = faultText(ec, consumed);
        return;
    }
    root_ = parser.handler().release();
    membersParsed_ = parser.handler().membersParsed();
    status_ = Status::Value;
}

bool JsonDocument::hasRepeatedMembers() const {
    // Building an object drops the earlier of two equal keys, so the tree holds fewer members than
    // the text wrote exactly when some name came twice.
    return status_ == Status::Value && membersInTree(root_) != membersParsed_;
}

}  // namespace engine::json
