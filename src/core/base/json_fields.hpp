#pragma once
// Reading optional fields of a JSON object without exceptions: a field that is absent
// or of the wrong type gives the default. Data files are content, not code, so a
// slip in one must never take the game down.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quillon {

class JsonFields {
 public:
  static std::string string_or(const nlohmann::json& object, const char* key,
                               const std::string& fallback);
  // Whole numbers may be written with a fractional part; it is dropped.
  static int int_or(const nlohmann::json& object, const char* key, int fallback);
  static bool bool_or(const nlohmann::json& object, const char* key, bool fallback);
  // The string items of a list field; other items are skipped.
  static std::vector<std::string> string_list(const nlohmann::json& object, const char* key);
  // The object field, or an empty object.
  static const nlohmann::json& object_or_empty(const nlohmann::json& object, const char* key);
};

}  // namespace quillon
