/*
 * Builds a CharacterSpec from one JSON entry in a single pass, with a fallback for each plain
 * field. Terrain, crossing and card words are turned into enum values beside the original strings,
 * so the rules and the screens read the same entry in different forms.
 */
#include "core/rules/character_spec.hpp"

#include <nlohmann/json.hpp>

#include "core/base/json_fields.hpp"

namespace quillon {

CharacterSpec CharacterSpec::from_entry(const nlohmann::json& entry) {
  CharacterSpec spec;
  spec.id = JsonFields::string_or(entry, "id", "");
  // The order of these reads matters, since each name falls back on the one before: an entry with
  // only the id "ada" gets "ada" for both names.
  spec.display_name = JsonFields::string_or(entry, "name", spec.id);
  spec.short_name = JsonFields::string_or(entry, "short_name", spec.display_name);
  spec.archetype = JsonFields::string_or(entry, "archetype", "");
  spec.signature = JsonFields::string_or(entry, "signature", "");
  if (!spec.signature.empty()) spec.signature_card = PowerupIds::parse(spec.signature);
  const auto& stats = JsonFields::object_or_empty(entry, "stats");
  // Each stat passes its own initial value as the fallback, so an empty stats object leaves 3, 3,
  // 1, 2 and 4.
  spec.stats.move = JsonFields::int_or(stats, "move", spec.stats.move);
  spec.stats.attack = JsonFields::int_or(stats, "attack", spec.stats.attack);
  spec.stats.range = JsonFields::int_or(stats, "range", spec.stats.range);
  spec.stats.shields = JsonFields::int_or(stats, "shields", spec.stats.shields);
  spec.stats.health = JsonFields::int_or(stats, "health", spec.stats.health);
  spec.affinity_names = JsonFields::string_list(entry, "affinity");
  for (const auto& name : spec.affinity_names) spec.affinities.push_back(Terrain::from_name(name));
  spec.traversal = JsonFields::string_list(entry, "traversal");
  for (const auto& word : spec.traversal) {
    if (const auto crossing = Crossings::parse(word)) spec.crossings.push_back(*crossing);
  }
  spec.deck = JsonFields::string_list(entry, "deck");
  spec.twin = JsonFields::bool_or(entry, "twin", false);
  spec.passive_text = JsonFields::string_or(entry, "passive_text", "");
  return spec;
}

}  // namespace quillon
