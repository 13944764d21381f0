/*
 * Checks small conversions on literal input, comparing results, error text and the output left
 * behind by a refusal; the cases share no state, so their order does not matter.
 */
#include <doctest/doctest.h>

#include <cmath>

#include "host/runtime/script_error.h"
#include "host/runtime/string_literal.h"
#include "host/runtime/timespec.h"
#include "host/runtime/utf8.h"

using namespace lvx;

TEST_CASE("seconds split into whole seconds and nanoseconds that are never negative") {
    CHECK(Timespec::from_seconds(0.001) == Timespec{0, 1'000'000});
    // The whole part is rounded down, not toward zero: -1.25 becomes -2 seconds plus 750'000'000
    // nanoseconds.
    CHECK(Timespec::from_seconds(-1.25) == Timespec{-2, 750'000'000});
    CHECK(Timespec::from_seconds(-3.0) == Timespec{-3, 0});
    CHECK_THROWS_WITH_AS(Timespec::from_seconds(1e19), "10000000000000000000.000000 out of Time range",
                         RgssError);
    // NaN compares false with any bound, so a check that only asks whether a value is too low or
    // too high would let it through.
    CHECK_THROWS_AS(Timespec::from_seconds(NAN), RgssError);
}

TEST_CASE("a string literal cannot be broken out of") {
    // The backslash and the quote each gain a backslash, and so does #, which would otherwise open
    // an interpolation within the double quotes.
    CHECK(string_literal(R"(a\b";#{exit})") == R"("a\\b\";\#{exit}")");
}

TEST_CASE("well-formed UTF-8 becomes UTF-16, and any other stops the decoding where it is") {
    const struct {
        std::string_view text;
        std::u16string units;
        bool well_formed;
    } cases[] = {
        {"", u"", true},
        {"Ab", u"Ab", true},
        {"\xC3\xA9\xE6\x98\xA5\xF0\x9F\x98\x80", u"\u00E9\u6625\U0001F600", true},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF", true},
        {"a\x80", u"a", false},    // a continuation byte without a lead
        {"a\xC3", u"a", false},    // cut short
        {"\xC3(", u"", false},     // a missing continuation byte
        {"\xC0\xAF", u"", false},  // overlong, as are the two that follow
        {"\xE0\x80\xAF", u"", false},
        {"\xF0\x8F\xBF\xBF", u"", false},
        {"\xED\xA0\x80", u"", false},          // a surrogate
        {"x\xF4\x90\x80\x80", u"x", false},    // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", u"", false},  // a lead of five bytes
    };
    for (const auto& [text, units, well_formed] : cases) {
        CAPTURE(text);
        // A refusal keeps the units decoded before the fault and reads nothing after it: the
        // bracket behind a lone C3 is not appended.
        std::u16string out;
        CHECK(append_utf16(text, out) == well_formed);
        CHECK(out == units);
    }
}
