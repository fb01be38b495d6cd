/*
 * Reads the roster document, checks it as a whole and then fills the character and powerup tables.
 * Control runs from load through read to load_document, which calls problem_in before it touches
 * stored data. Structural mistakes refuse the document, while names that the rules do not know are
 * logged and kept. The lookups at the end hand out pointers into the tables.
 */
#include "core/rules/roster.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/base/format.hpp"
#include "core/base/json_fields.hpp"
#include "core/base/log.hpp"
#include "core/platform/packaged_files.hpp"
#include "core/rules/crossings.hpp"
#include "core/rules/powerup_ids.hpp"

namespace quillon {

bool Roster::load(const std::string& path) {
  switch (read(path)) {
    case Failure::NONE:
      return true;
    case Failure::CANNOT_OPEN:
      Log::error(format("Cannot open roster at %s", path.c_str()));
      return false;
    case Failure::DID_NOT_PARSE:
      Log::error("Roster JSON did not parse");
      return false;
    // Nothing is logged here because load_document has already written the reason.
    case Failure::REFUSED:
      return false;
  }
  return false;
}

// Opening and parsing failures are returned without a log line, leaving the wording to the caller;
// a refusal has been logged by the time it returns.
Roster::Failure Roster::read(const std::string& path) {
  const auto text = PackagedFiles::read_text(path);
  if (!text) return Failure::CANNOT_OPEN;
  // The false argument makes a syntax error return a discarded value instead of throwing.
  const auto document = nlohmann::json::parse(*text, nullptr, false);
  if (document.is_discarded()) return Failure::DID_NOT_PARSE;
  return load_document(document, path) ? Failure::NONE : Failure::REFUSED;
}

namespace {

// Cards the rules play; a deck may also hold any card that the catalogue describes.
constexpr std::string_view RULES_CARDS[] = {
    "sprint", "ford", "second_wind", "money_grab", "trailblazer", "puppet_master", "engage",
    "right_of_refusal", "stand_down", "redrum", "wild", "pickpocket", "mad_hatter", "mind_swap",
    "disarm", "sever", "off_with_their_heads", "peek", "total_recall", "rooted", "huckleberry",
    "burn_and_turn", "keep_your_chin_up", "counterpunch", "flow", "dead_mans_hand",
};

// Identifiers name art folders and stored keys, so they stay plain lower snake case.
bool is_identifier(const std::string& text) {
  // Accepts 1 to 64 characters, so an empty text is no identifier.
  if (text.empty() || text.size() > 64) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool is_rules_card(const std::string& id) {
  return std::find(std::begin(RULES_CARDS), std::end(RULES_CARDS), id) != std::end(RULES_CARDS);
}

// Returns the first problem found, or "" when the entry is acceptable. The id is required; the
// other fields may be absent but must have the right type when present. Type checks come before
// the code that relies on them.
std::string entry_problem(const nlohmann::json& entry, const nlohmann::json& powerups) {
  if (!entry.is_object()) return "not an object";
  const auto id = entry.find("id");
  if (id == entry.end() || !id->is_string()) return "id: missing";
  if (!is_identifier(id->get<std::string>())) return "id: not a lower snake-case identifier";
  for (const char* key : {"name", "short_name", "archetype", "signature", "passive_text"}) {
    const auto field = entry.find(key);
    if (field != entry.end() && !field->is_string()) return format("%s: not a text", key);
  }
  const auto twin = entry.find("twin");
  if (twin != entry.end() && !twin->is_boolean()) return "twin: not true or false";
  const auto stats = entry.find("stats");
  if (stats != entry.end()) {
    if (!stats->is_object()) return "stats: not an object";
    for (const auto& range : Roster::STAT_RANGES) {
      const std::string key(range.key);
      const auto stat = stats->find(key);
      if (stat == stats->end()) continue;
      // Compared as a real, so a huge unsigned number cannot wrap into range.
      const double value = stat->is_number() ? stat->get<double>() : std::nan("");
      // A stat that is not a number became NaN above. Comparisons with NaN are false, so the
      // negated test refuses it; writing the test as value < lowest || value >= highest + 1.0
      // would let it through.
      if (!(value >= range.lowest && value < range.highest + 1.0)) {
        return format("stats.%s: %s is not a whole number from %d to %d", key.c_str(),
                      stat->dump().c_str(), range.lowest, range.highest);
      }
    }
  }
  for (const char* key : {"affinity", "traversal", "deck"}) {
    const auto list = entry.find(key);
    if (list == entry.end()) continue;
    if (!list->is_array()) return format("%s: not a list", key);
    for (const auto& item : *list) {
      if (!item.is_string()) return format("%s: %s is not a text", key, item.dump().c_str());
    }
  }
  const auto deck = entry.find("deck");
  if (deck != entry.end()) {
    for (const auto& card : *deck) {
      // The loop above has already shown that deck is a list of texts, so get cannot throw a type
      // error here.
      const std::string card_id = card.get<std::string>();
      // The form is checked even for a card the catalogue describes. A well-formed card then needs
      // just one of the two sources, the rules list or the catalogue.
      if (!is_identifier(card_id) || (!is_rules_card(card_id) && !powerups.contains(card_id))) {
        return format("deck: unknown card \"%s\"", card_id.c_str());
      }
    }
  }
  return {};
}

}  // namespace

// Gives a message for the first problem in the document, or "" when there is none. It changes
// nothing and logs nothing.
std::string Roster::problem_in(const nlohmann::json& document, const std::string& source) {
  if (!document.is_object()) return format("Roster %s: not a JSON object", source.c_str());
  const auto characters = document.find("characters");
  if (characters == document.end() || !characters->is_array() || characters->empty()) {
    return format("Roster %s: characters: no list of characters", source.c_str());
  }
  const auto powerups = document.find("powerups");
  if (powerups != document.end() && !powerups->is_object()) {
    return format("Roster %s: powerups: not an object", source.c_str());
  }
  // A document without powerups is checked against an empty catalogue, so its decks may hold just
  // the rules' own cards. The conditional yields a temporary, which the const reference keeps
  // alive until the function ends.
  const nlohmann::json& catalogue =
      powerups != document.end() ? *powerups : nlohmann::json::object();
  for (std::size_t i = 0; i < characters->size(); ++i) {
    const auto& entry = (*characters)[i];
    const std::string problem = entry_problem(entry, catalogue);
    if (problem.empty()) continue;
    const std::string id = JsonFields::string_or(entry, "id", "");
    // Entries are counted from 1 in the message, and the id is added when there is one: the third
    // entry could read "entry 3 (ada), twin: not true or false".
    return format("Roster %s: entry %d%s, %s", source.c_str(), static_cast<int>(i + 1),
                  id.empty() ? "" : format(" (%s)", id.c_str()).c_str(), problem.c_str());
  }
  return {};
}

bool Roster::load_document(const nlohmann::json& document, const std::string& source) {
  if (!document.is_object()) {
    Log::error("Roster JSON did not parse");
    return false;
  }
  // The check runs before anything is cleared, so a refused document leaves the roster loaded
  // earlier as it was.
  if (const std::string problem = problem_in(document, source); !problem.empty()) {
    Log::error(problem);
    return false;
  }
  // From here the old content is gone, and with it the objects that earlier character pointers
  // refer to.
  ids_.clear();
  characters_.clear();
  const auto characters = document.find("characters");
  if (characters != document.end() && characters->is_array()) {
    for (const auto& entry : *characters) {
      const std::string id = JsonFields::string_or(entry, "id", "");
      if (id.empty()) {
        Log::warn("Roster entry without an id is skipped");
        continue;
      }
      // A repeated identifier keeps its first place and takes the later content.
      if (!characters_.contains(id)) ids_.push_back(id);
      // With entries a, b, a the order stays a, b, while a holds the content of the third entry.
      characters_.insert_or_assign(id, CharacterSpec::from_entry(entry));
      warn_unknown_names_(entry, id, source);
    }
  }
  // Cleared separately from the characters, so cards of an earlier document do not remain when the
  // new one has no powerups.
  powerups_.clear();
  for (const auto& [card_id, entry] : JsonFields::object_or_empty(document, "powerups").items()) {
    powerups_.insert_or_assign(card_id, PowerupSpec::from_entry(card_id, entry));
  }
  loaded_ = true;
  return true;
}

// Logs names that the rules cannot parse, without changing or refusing the entry. A deck card
// described just by the catalogue passes problem_in and is warned about here; one found in neither
// place was refused earlier. Signatures and traversal words are checked against known names here
// alone, as problem_in tests just their types.
void Roster::warn_unknown_names_(const nlohmann::json& entry, const std::string& id,
                                 const std::string& source) {
  const auto warn = [&](const char* field, const char* kind, const std::string& name) {
    Log::warn(format("%s: character %s, field %s: unknown %s '%s'", source.c_str(), id.c_str(),
                     field, kind, name.c_str()));
  };
  const std::string signature = JsonFields::string_or(entry, "signature", "");
  if (!signature.empty() && !PowerupIds::parse(signature)) warn("signature", "powerup", signature);
  for (const auto& card : JsonFields::string_list(entry, "deck")) {
    if (!PowerupIds::parse(card)) warn("deck", "powerup", card);
  }
  for (const auto& word : JsonFields::string_list(entry, "traversal")) {
    if (!Crossings::parse(word)) warn("traversal", "crossing", word);
  }
}

bool Roster::has_character(const std::string& id) const { return characters_.contains(id); }

// Returns null for an unknown id. The pointer refers to the roster's own entry, so it must not be
// kept across a successful load or beyond the roster's lifetime.
const CharacterSpec* Roster::character(const std::string& id) const {
  const auto it = characters_.find(id);
  return it == characters_.end() ? nullptr : &it->second;
}

// Follows the same pointer rule as character. Null is also the answer for a card the rules play
// but the document's powerups do not describe.
const PowerupSpec* Roster::powerup(const std::string& card_id) const {
  const auto it = powerups_.find(card_id);
  return it == powerups_.end() ? nullptr : &it->second;
}

}  // namespace quillon
