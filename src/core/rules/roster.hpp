#pragma once
// The roster document read once into typed entries (characters in file order, the powerup
// catalogue), which the match, tools and screens read instead of the document. A document
// holding anything the rules cannot play (a stat out of range, an unknown card) is refused whole.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/rules/character_spec.hpp"
#include "core/rules/powerup_spec.hpp"

namespace quillon {

class Roster {
 public:
  static constexpr const char* DEFAULT_PATH = "data/characters.json";

  // False, with the error logged, when the file cannot be opened or is not valid JSON;
  // the roster is then left as it was.
  bool load(const std::string& path = DEFAULT_PATH);
  // Why a read failed, for the screens that word a missing or broken file themselves.
  enum class Failure {
    NONE,
    CANNOT_OPEN,    // not logged: the caller says it
    DID_NOT_PARSE,  // not logged: the caller says it
    REFUSED,        // logged with the problem, as load_document does
  };
  Failure read(const std::string& path = DEFAULT_PATH);
  // Reads a document already in memory; the same rules as load. `source` names the file
  // in the messages, the warnings about powerup ids and crossings the rules do not know
  // among them.
  bool load_document(const nlohmann::json& document, const std::string& source = "roster");

  // The lowest and highest value of each stat that the rules can play.
  struct StatRange {
    std::string_view key;
    int lowest;
    int highest;
  };
  static constexpr StatRange STAT_RANGES[] = {
      {"move", 0, 12}, {"attack", 0, 7}, {"range", 1, 8}, {"shields", 0, 9}, {"health", 1, 9},
  };
  // Empty when every entry can be played; otherwise the first problem, naming the source,
  // the entry and the field.
  static std::string problem_in(const nlohmann::json& document, const std::string& source);

  bool is_loaded() const { return loaded_; }
  std::vector<std::string> available_character_ids() const { return ids_; }
  bool has_character(const std::string& id) const;
  // The entry, or null when the identifier is not in the roster.
  const CharacterSpec* character(const std::string& id) const;
  // The catalogue's entry, or null for a card it does not describe.
  const PowerupSpec* powerup(const std::string& card_id) const;
  const std::map<std::string, PowerupSpec>& powerups() const { return powerups_; }

 private:
  // Warns once per unknown name, with the file, the entry and the field; the names stay
  // in the entry, and the rules treat them as cards or crossings that do nothing.
  static void warn_unknown_names_(const nlohmann::json& entry, const std::string& id,
                                  const std::string& source);

  bool loaded_ = false;
  std::vector<std::string> ids_;
  std::map<std::string, CharacterSpec> characters_;
  std::map<std::string, PowerupSpec> powerups_;
};

}  // namespace quillon
