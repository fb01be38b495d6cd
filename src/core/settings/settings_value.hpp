#pragma once
// One typed value of a settings file: a whole number, a real, a boolean, a string or a
// list of values, and its written form (a literal). Every value that can be built here
// writes a literal that reads back to the same value, except reals that are not finite,
// which have no literal and are refused by the file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillon {

class SettingsValue {
 public:
  enum class Type {
    INTEGER,  // plain digits, with an optional minus sign
    REAL,     // always written with a decimal point
    BOOLEAN,  // true or false
    STRING,   // double-quoted, with backslash escapes
    LIST,     // comma-separated literals in square brackets
  };
  using List = std::vector<SettingsValue>;

  SettingsValue() : data_(std::int64_t{0}) {}
  SettingsValue(int value) : data_(std::int64_t{value}) {}
  SettingsValue(long value) : data_(std::int64_t{value}) {}
  SettingsValue(long long value) : data_(std::int64_t{value}) {}
  SettingsValue(double value) : data_(value) {}
  SettingsValue(bool value) : data_(value) {}
  SettingsValue(const char* value) : data_(std::string(value)) {}
  SettingsValue(std::string value) : data_(std::move(value)) {}
  SettingsValue(std::string_view value) : data_(std::string(value)) {}
  SettingsValue(List value) : data_(std::move(value)) {}
  // A list of strings, the common case (character identifiers).
  static SettingsValue string_list(const std::vector<std::string>& items);

  Type type() const { return static_cast<Type>(data_.index()); }
  bool is_integer() const { return type() == Type::INTEGER; }
  bool is_real() const { return type() == Type::REAL; }
  bool is_number() const { return is_integer() || is_real(); }
  bool is_bool() const { return type() == Type::BOOLEAN; }
  bool is_string() const { return type() == Type::STRING; }
  bool is_list() const { return type() == Type::LIST; }

  // Each returns the fallback when the value is of another type. A real asked for as a
  // whole number is truncated towards zero (and clamped), a whole number as a real is widened.
  std::int64_t as_integer(std::int64_t fallback = 0) const;
  double as_real(double fallback = 0.0) const;
  bool as_bool(bool fallback = false) const;
  std::string as_string(const std::string& fallback = "") const;
  // An empty list for a value that is not a list.
  const List& as_list() const;
  // The string items of a list; other items are skipped.
  std::vector<std::string> as_string_list() const;

  // False only for a real that is not finite, or a list holding one.
  bool is_writable() const;
  // The written form; empty when the value is not writable.
  std::string to_literal() const;
  // Reads one whole literal; nothing when the text is not exactly one valid literal.
  static std::optional<SettingsValue> parse_literal(std::string_view text);

  bool operator==(const SettingsValue& other) const = default;

 private:
  std::variant<std::int64_t, double, bool, std::string, List> data_;
};

}  // namespace quillon
