/*
 * Holds the writer and the parser of settings literals to each other: a value goes out through
 * to_literal, comes back through parse_literal and must be equal and of the same type. Tables of
 * fixed text then pin the exact spelling and the input that is refused. The remaining tests cover
 * reading a value as another type and real numbers that have no literal.
 */
#include "core/settings/settings_value.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace quillon {
namespace {

TEST(SettingsValue, EveryKindOfValueRoundTripsThroughItsLiteral) {
  const std::vector<SettingsValue> values = {
      SettingsValue(0),
      SettingsValue(-42),
      SettingsValue(std::numeric_limits<long long>::max()),
      SettingsValue(std::numeric_limits<long long>::min()),
      SettingsValue(0.7),
      SettingsValue(1.0),
      SettingsValue(-0.1),
      SettingsValue(1e300),
      SettingsValue(5e-324),
      SettingsValue(true),
      SettingsValue(false),
      SettingsValue(""),
      SettingsValue("plain"),
      SettingsValue("quote \" backslash \\ equals = bracket ] [ comma , semicolon ;"),
      SettingsValue("line\nbreak\r\ttab \x01 \x7f end"),
      SettingsValue("caf\xC3\xA9 \xE2\x80\x94 dash"),
      SettingsValue(SettingsValue::List{}),
      SettingsValue::string_list({"wild_bill", "a,b", "c]d", "\"q\""}),
      SettingsValue(
          SettingsValue::List{1, 2.5, true, "x", SettingsValue::List{SettingsValue::List{}}}),
  };
  for (const auto& value : values) {
    const std::string literal = value.to_literal();
    SCOPED_TRACE(literal);
    // The settings file holds one key=value pair to a line, so a line break inside a string has to
    // leave as an escape.
    EXPECT_EQ(literal.find('\n'), std::string::npos);
    const auto back = SettingsValue::parse_literal(literal);
    // Stops here on a refused literal, since the next lines dereference the optional.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, value);
    // Checked apart from equality, so 1.0 coming back as the integer 1 fails even if the two
    // compare equal.
    EXPECT_EQ(back->type(), value.type());
  }
}

TEST(SettingsValue, RealsAlwaysCarryADecimalPointSoTheyStayReals) {
  EXPECT_EQ(SettingsValue(1.0).to_literal(), "1.0");
  EXPECT_EQ(SettingsValue(0.7).to_literal(), "0.7");
  // The point goes in before the exponent: 1e+300 becomes 1.0e+300, while the integer 7 below
  // stays bare.
  EXPECT_EQ(SettingsValue(1e300).to_literal(), "1.0e+300");
  EXPECT_EQ(SettingsValue(7).to_literal(), "7");
  EXPECT_EQ(SettingsValue("a\"b").to_literal(), "\"a\\\"b\"");
  EXPECT_EQ(SettingsValue::string_list({"a", "b"}).to_literal(), "[\"a\", \"b\"]");
}

TEST(SettingsValue, ReadsHandWrittenLiteralsAndRefusesBrokenOnes) {
  struct Case {
    const char* text;
    std::optional<SettingsValue> expected;
  };
  // Spacing inside lists is free, and an exponent alone makes a real, so 1e3 is 1000.0. Twenty
  // nines exceed the long long range and are refused rather than turned into a real; 1e999
  // overflows a double and is refused too.
  const std::vector<Case> cases = {
      {"12", SettingsValue(12)},
      {"+3", SettingsValue(3)},
      {"-7", SettingsValue(-7)},
      {"2.", SettingsValue(2.0)},
      {".5", SettingsValue(0.5)},
      {"1e3", SettingsValue(1000.0)},
      {"[1,2 , 3]", SettingsValue(SettingsValue::List{1, 2, 3})},
      {"[ ]", SettingsValue(SettingsValue::List{})},
      {"\"\\u00e9\"", SettingsValue("\xC3\xA9")},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"True", std::nullopt},
      {"truex", std::nullopt},
      {"\"open", std::nullopt},
      {"\"bad \\q escape\"", std::nullopt},
      {"\"lone \\ud800\"", std::nullopt},
      {"\"a\" trailing", std::nullopt},
      {"[1,", std::nullopt},
      {"[1,]", std::nullopt},
      {"[1 2]", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"1e999", std::nullopt},
      {"--1", std::nullopt},
      {"1-2", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SettingsValue::parse_literal(c.text), c.expected);
  }
  // The brackets balance, so what gets this refused is its depth of 100 lists.
  EXPECT_FALSE(SettingsValue::parse_literal(std::string(100, '[') + std::string(100, ']')));
}

TEST(SettingsValue, TypedReadsFallBackOnAnotherType) {
  EXPECT_EQ(SettingsValue("5").as_integer(9), 9);
  // Truncates rather than rounds: 2.9 gives 2.
  EXPECT_EQ(SettingsValue(2.9).as_integer(), 2);
  EXPECT_DOUBLE_EQ(SettingsValue(3).as_real(), 3.0);
  // Asked with both fallbacks, because the first check alone would also pass if the integer 1 were
  // converted to true.
  EXPECT_TRUE(SettingsValue(1).as_bool(true));
  EXPECT_FALSE(SettingsValue(1).as_bool(false));
  EXPECT_EQ(SettingsValue(true).as_string("none"), "none");
  EXPECT_TRUE(SettingsValue("x").as_list().empty());
  // Elements of another type are skipped, so the 1 leaves no gap or empty string.
  EXPECT_EQ((SettingsValue(SettingsValue::List{"a", 1, "b"}).as_string_list()),
            (std::vector<std::string>{"a", "b"}));
}

TEST(SettingsValue, RealsThatAreNotFiniteHaveNoLiteral) {
  const double bad[] = {std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()};
  for (const double real : bad) {
    EXPECT_FALSE(SettingsValue(real).is_writable());
    EXPECT_EQ(SettingsValue(real).to_literal(), "");
    // One such element makes the whole list unwritable, even beside a valid integer.
    EXPECT_FALSE(SettingsValue(SettingsValue::List{1, real}).is_writable());
  }
}

}  // namespace
}  // namespace quillon
