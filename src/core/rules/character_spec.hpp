#pragma once
// One character entry of the roster, read once into what the rules and the screens use.
// Absent or mistyped fields take the roster's defaults; words are also kept as written,
// so what the rules do not know can still be shown.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/rules/crossings.hpp"
#include "core/rules/powerup_ids.hpp"
#include "core/rules/terrain.hpp"

namespace quillon {

struct CharacterSpec {
  struct Stats {
    int move = 3;
    int attack = 3;
    int range = 1;
    int shields = 2;
    int health = 4;
  };

  std::string id;
  std::string display_name;
  std::string short_name;
  // A descriptor; no rule reads it.
  std::string archetype;
  // The signature card as written, "" for none.
  std::string signature;
  // The same card as the rules know it; nothing for none or for a card they do not know.
  std::optional<PowerupId> signature_card;
  Stats stats;
  // An unknown terrain name reads as grass, with the terrain error written once here.
  std::vector<Terrain::Kind> affinities;
  // The affinity names as written, for the trait line.
  std::vector<std::string> affinity_names;
  // The traversal words the rules give a cost to.
  std::vector<Crossing> crossings;
  // Every traversal word as written, the shown-only ones among them.
  std::vector<std::string> traversal;
  // An identifier may repeat; each copy is drawn once.
  std::vector<std::string> deck;
  // The entry stands for a pair of twin sisters.
  bool twin = false;
  std::string passive_text;

  static CharacterSpec from_entry(const nlohmann::json& entry);
};

}  // namespace quillon
