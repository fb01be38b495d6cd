#pragma once
// The roster document: every character entry by identifier, in file order, and the
// powerup catalogue. The match loads one to build its characters.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quillon {

class Roster {
 public:
  static constexpr const char* DEFAULT_PATH = "data/characters.json";

  // False, with the error logged, when the file cannot be opened or is not valid JSON;
  // the roster is then left as it was.
  bool load(const std::string& path = DEFAULT_PATH);
  // Reads a document already in memory; the same rules as load. `source` names it in
  // the warnings about powerup ids and crossings the rules do not know.
  bool load_document(const nlohmann::json& document, const std::string& source = "the roster");

  bool is_loaded() const { return loaded_; }
  std::vector<std::string> available_character_ids() const { return ids_; }
  bool has_character(const std::string& id) const;
  // The entry, or null when the identifier is not in the roster.
  const nlohmann::json* character_entry(const std::string& id) const;
  // The powerup entry, or an empty object.
  nlohmann::json powerup_info(const std::string& card_id) const;
  const nlohmann::json& powerups() const { return powerups_; }

 private:
  // Warns once per unknown name, with the file, the entry and the field; the names stay
  // in the entry, and the rules treat them as cards or crossings that do nothing.
  static void warn_unknown_names_(const nlohmann::json& entry, const std::string& id,
                                  const std::string& source);

  bool loaded_ = false;
  std::vector<std::string> ids_;
  nlohmann::json entries_ = nlohmann::json::object();
  nlohmann::json powerups_ = nlohmann::json::object();
};

}  // namespace quillon
