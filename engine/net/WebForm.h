// The form body of a web request: named text fields in the order they were added, encoded as
// application/x-www-form-urlencoded UTF-8 (the HTML form serialisation), so that any value, "&", "="
// "+", "%" and spaces included, reaches the server intact. WebRequest carries one.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebForm {
  public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    WebForm() = default;
    // A form holding these fields, in this order.
    explicit WebForm(Fields fields) : fields_(std::move(fields)), valueEncoded_(fields_.size(), false) {}

    // Adds a field after the ones already added (a repeated name is sent twice).
    void addField(std::string name, std::string value);
    // Adds a field whose value is already encoded by appendEncoded (a large value can be encoded in
    // slices, frame by frame, before the request is made): it goes into the body as it stands, and
    // fields() gives it encoded.
    void addEncodedField(std::string name, std::string encodedValue);
    // The fields in the order they were added.
    const Fields& fields() const { return fields_; }
    // The body text: name=value pairs joined with "&", each part encoded by appendEncoded.
    std::string encoded() const;

    // Appends text encoded for a form: ASCII letters, digits and "*-._" stay, a space becomes "+",
    // every other byte becomes %XX (upper-case hex).
    static void appendEncoded(std::string& out, std::string_view text);

  private:
    Fields fields_;
    std::vector<bool> valueEncoded_;  // in step with fields_: the value is already encoded
};

}  // namespace engine
