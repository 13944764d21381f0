#include <doctest/doctest.h>

#include <cmath>

#include "host/runtime/script_error.h"
#include "host/runtime/string_literal.h"
#include "host/runtime/timespec.h"

using namespace lvx;

TEST_CASE("seconds split into whole seconds and nanoseconds that are never negative") {
    CHECK(Timespec::from_seconds(0.001) == Timespec{0, 1'000'000});
    CHECK(Timespec::from_seconds(-1.25) == Timespec{-2, 750'000'000});
    CHECK(Timespec::from_seconds(-3.0) == Timespec{-3, 0});
    CHECK_THROWS_WITH_AS(Timespec::from_seconds(1e19), "10000000000000000000.000000 out of Time range",
                         RgssError);
    CHECK_THROWS_AS(Timespec::from_seconds(NAN), RgssError);
}

TEST_CASE("a string literal cannot be broken out of") {
    CHECK(string_literal(R"(a\b";#{exit})") == R"("a\\b\";\#{exit}")");
}
