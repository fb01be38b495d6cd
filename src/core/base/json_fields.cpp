/*
 * Looks a field up once, checks its JSON type and only then converts it, so a mismatch ends in the
 * fallback or an empty result instead of an exception. All the readers share one lookup.
 */
#include "core/base/json_fields.hpp"

#include <cmath>
#include <limits>

namespace quillon {
namespace {

// Points into the object, so the result holds only while that object lives unchanged. A field
// holding JSON null is found, and then fails the callers' type checks.
const nlohmann::json* find(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::string JsonFields::string_or(const nlohmann::json& object, const char* key,
                                  const std::string& fallback) {
  const auto* value = find(object, key);
  return value != nullptr && value->is_string() ? value->get<std::string>() : fallback;
}

int JsonFields::int_or(const nlohmann::json& object, const char* key, int fallback) {
  const auto* value = find(object, key);
  if (value == nullptr || !value->is_number()) return fallback;
  // Read as long long, a number above its range would wrap to a small negative one.
  if (value->is_number_unsigned()) {
    const auto whole = value->get<unsigned long long>();
    return whole > static_cast<unsigned long long>(std::numeric_limits<int>::max())
               ? fallback
               : static_cast<int>(whole);
  }
  // This test is true for unsigned values too, so it has to come after the unsigned branch.
  if (value->is_number_integer()) {
    const auto whole = value->get<long long>();
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
      return fallback;
    }
    return static_cast<int>(whole);
  }
  const double real = value->get<double>();
  // Checked before the cast, since converting NaN or an out-of-range double to int is undefined.
  // The cast drops the fraction: 2.9 gives 2, -2.9 gives -2.
  if (!std::isfinite(real) || std::abs(real) > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(real);
}

bool JsonFields::bool_or(const nlohmann::json& object, const char* key, bool fallback) {
  const auto* value = find(object, key);
  return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

std::vector<std::string> JsonFields::string_list(const nlohmann::json& object, const char* key) {
  std::vector<std::string> result;
  const auto* value = find(object, key);
  if (value == nullptr || !value->is_array()) return result;
  for (const auto& item : *value) {
    // Skipped items leave no gap, so positions can shift: ["a", 3, "b"] gives "b" at index 1.
    if (item.is_string()) result.push_back(item.get<std::string>());
  }
  return result;
}

const nlohmann::json& JsonFields::object_or_empty(const nlohmann::json& object, const char* key) {
  // Static, so the returned reference outlives the call. Otherwise the reference points into the
  // caller's object, which must outlive its use.
  static const nlohmann::json empty = nlohmann::json::object();
  const auto* value = find(object, key);
  return value != nullptr && value->is_object() ? *value : empty;
}

}  // namespace quillon
