// The number forms of the Overview, one table a function. Each row is a case the game can
// meet or an edge where a hand-rolled formatter usually slips.
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/NumberChars.h"

namespace fmt = platform::fmt;

namespace {

template <typename In, typename Out>
struct Row {
    In in;
    Out want;
};

TEST(FormatTest, Int) {
    const std::vector<Row<long long, std::string>> rows = {
        {0, "0"},
        {5, "5"},
        {-1, "-1"},
        {1000, "1000"},  // never grouped
        {-1234567, "-1234567"},
        {std::numeric_limits<long long>::max(), "9223372036854775807"},
        {std::numeric_limits<long long>::min(), "-9223372036854775808"},
    };
    for (const auto& r : rows) EXPECT_EQ(fmt::Int(r.in), r.want) << "input " << r.in;
}

TEST(FormatTest, General) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Row<float, std::string>> rows = {
        {5.0f, "5"},
        {-2.5f, "-2.5"},
        {0.75f, "0.75"},
        {12.5f, "12.5"},
        {99.0f, "99"},
        {1234567.0f, "1234567"},
        {1000000.0f, "1000000"},  // no grouping
        {0.1f, "0.1"},            // 0.100000001... hides behind 7 digits
        {1.1f + 2.2f, "3.3"},     // float noise 3.3000002 rounds away
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {33.333333f, "33.33333"},
        // The float just below 100 is 99.99999237..., which is 99.99999 at 7 digits;
        // only a value that rounds past it reads "100".
        {99.99999f, "99.99999"},
        {99.999999f, "100"},         // that literal is 100.0f itself
        {100.00001f, "100"},         // 100.0000076... rounds to 100.0000
        {12345678.0f, "12345680"},   // 8 digits: rounded to 7, padded, no exponent
        {16777217.0f, "16777220"},   // not a float: 16777216, then 7 digits
        {1e14f, "100000000000000"},  // the largest exponent still written plainly
        {1e15f, "1E+15"},            // exponent 15: "E+XX" from here on
        {1e16f, "1E+16"},
        {-1.5e20f, "-1.5E+20"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {0.0001f, "0.0001"},
        {0.00001f, "0.00001"},  // 1e-5 is still plain; below it is not
        {9.999999e-6f, "9.999999E-06"},
        {1.234e-7f, "1.234E-07"},
        {-1e-10f, "-1E-10"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {0.0f, "0"},
        {-0.0f, "0"},  // our choice: never "-0" in a sentence
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const auto& r : rows) EXPECT_EQ(fmt::General(r.in), r.want) << "input " << r.in;
}

TEST(FormatTest, Grouped) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Row<double, std::string>> rows = {
        {1000, "1,000"},
        {999.5, "1,000"},  // half away from zero, then grouped
        {999.4, "999"},
        {999, "999"},
        {12, "12"},
        {100000, "100,000"},
        {46000, "46,000"},
        {1234567.4, "1,234,567"},
        {-1500.5, "-1,501"},
        {-999.5, "-1,000"},
        {0.5, "1"},
        {-0.5, "-1"},
        {0.4, "0"},                  // rounds to 0: "0", never an empty amount ("$.")
        {0.49999999999999994, "0"},  // the classic floor(v + 0.5) trap
        {-0.4, "0"},                 // no "-0"
        {0, "0"},
        {-0.0, "0"},
        {9007199254740993.0, "9,007,199,254,740,992"},  // the literal is 2^53
        {1e21, "1,000,000,000,000,000,000,000"},        // past long long, still exact
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const auto& r : rows) EXPECT_EQ(fmt::Grouped(r.in), r.want) << "input " << r.in;
}

TEST(FormatTest, RoundHalfEven) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Row<double, double>> rows = {
        {45.5, 46},  // the income examples of firstDayStart
        {46.5, 46},
        {46.501, 47},
        {0.999, 1},  // an income of $999 is logged as 1,000
        {0.4, 0},    // an income of $400 rounds to nothing
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {2.4999999, 2},
        {0.49999999999999994, 0},
        {-2.5, -2},
        {-3.5, -4},
        {-46.501, -47},
        {-0.5, 0},
        {4503599627370495.5, 4503599627370496},  // 2^52 - 0.5: a tie at the last fraction bit
        {1e300, 1e300},
        {inf, inf},
        {-inf, -inf},
    };
    for (const auto& r : rows) EXPECT_EQ(fmt::RoundHalfEven(r.in), r.want) << "input " << r.in;
    EXPECT_TRUE(std::isnan(fmt::RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
}

// The browser build forms its digits with printf, not std::to_chars (its library has no
// floating-point to_chars): both must give the same digits, ties and long numbers included.
TEST(FormatTest, PrintfDigitsMatchToChars) {
    const double values[] = {0.0,     -0.0,   5.0,       -2.5,
                             0.75,    1e-7,   123456.5,  0.125,
                             1.0 / 3, 2.5e-5, 9.9999995, 4503599627370495.5,
                             1e15,    -1e21,  1e300,     1.7976931348623157e308,
                             5e-324};
    for (double v : values) {
        for (int decimals : {0, 1, 6, 16}) {
            char buf[400];
            auto sci =
                std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, decimals);
            EXPECT_EQ(platform::printfScientificChars(v, decimals), std::string(buf, sci.ptr))
                << v << " with " << decimals << " decimals";
            auto fixed =
                std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
            EXPECT_EQ(platform::printfFixedChars(v, decimals), std::string(buf, fixed.ptr))
                << v << " with " << decimals << " decimals";
        }
    }
}

}  // namespace
