// Form bodies: each value is encoded so that a standard form decoder gives it back byte for byte,
// and fields keep the order they were added in.
#include "engine/net/WebForm.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

namespace {

using engine::WebForm;
using testing_support::TestHttpServer;

// Both strings hold raw bytes; the encoded one is the value alone, without the field name or
// equals sign.
struct EncodingCase {
    std::string value;
    std::string encoded;
};

class WebFormEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(WebFormEncoding, EncodesTheValueAndAStandardDecoderGivesItBack) {
    WebForm form;
    form.addField("f", GetParam().value);
    // The name "f" needs no encoding, so everything after the equals sign comes from the value.
    EXPECT_EQ(form.encoded(), "f=" + GetParam().encoded);
    const auto decoded = TestHttpServer::decodeForm(form.encoded());
    // An empty value must still decode to one field; the assertion also guards the index below.
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].second, GetParam().value);
}

// A space becomes a plus, so a real plus must become %2B. Letters, digits and * - . _ stay as they
// are, while a tilde is escaped. Text beyond ASCII is escaped byte by byte: C3 B1 gives %C3%B1.
INSTANTIATE_TEST_SUITE_P(
    Values, WebFormEncoding,
    ::testing::Values(EncodingCase{"a&b=c+d %", "a%26b%3Dc%2Bd+%25"}, EncodingCase{"", ""},
                      EncodingCase{"Az09*-._", "Az09*-._"},
                      EncodingCase{"~/?#[]@!$'()", "%7E%2F%3F%23%5B%5D%40%21%24%27%28%29"},
                      EncodingCase{"ni\xC3\xB1o \xF0\x9F\x98\x80", "ni%C3%B1o+%F0%9F%98%80"},
                      EncodingCase{"line\r\nnext", "line%0D%0Anext"},
                      EncodingCase{"{\"s\":1}", "%7B%22s%22%3A1%7D"}),
    [](const auto& testCase) { return testing_support::CaseName(testCase.param.value); });

TEST(WebFormTest, FieldsKeepTheirOrderAndNamesAreEncodedToo) {
    WebForm form;
    form.addField("zeta", "1");
    form.addField("a b", "2");
    form.addField("alpha", "3");
    // "alpha" stays last although it sorts first, so the order is that of the calls.
    EXPECT_EQ(form.encoded(), "zeta=1&a+b=2&alpha=3");
    const auto decoded = TestHttpServer::decodeForm(form.encoded());
    EXPECT_EQ(decoded, (WebForm::Fields{{"zeta", "1"}, {"a b", "2"}, {"alpha", "3"}}));
}

TEST(WebFormTest, AnAlreadyEncodedValueGoesInAsItStandsAmongPlainFields) {
    const std::string value = "{\"a b\":\"%&=+\"}";
    std::string encodedInSlices;
    // Encoding works byte by byte and appends to the output, so a value can be cut anywhere. Here
    // the first slice is the five bytes {"a b and the second is the rest.
    WebForm::appendEncoded(encodedInSlices, std::string_view(value).substr(0, 5));
    WebForm::appendEncoded(encodedInSlices, std::string_view(value).substr(5));
    WebForm form;
    form.addField("first", "1 2");
    // Goes in without a second encoding; addField would turn each %7B into %257B, and the decoder
    // would then give back the escaped text instead of the value.
    form.addEncodedField("data", encodedInSlices);
    form.addField("last", "%");
    EXPECT_EQ(TestHttpServer::decodeForm(form.encoded()),
              (WebForm::Fields{{"first", "1 2"}, {"data", value}, {"last", "%"}}));
}

TEST(WebFormTest, AnEmptyFormHasAnEmptyBody) {
    // No stray separator or equals sign is written when there are no fields.
    EXPECT_EQ(WebForm().encoded(), "");
}

}  // namespace
