/*
 * Checks how a JSON roster entry becomes a typed character specification. One test gives as little
 * as possible and expects defaults, the other fills the fields and expects typed values next to
 * the original words. Bad input is tolerated: a mistyped field falls back to its default and an
 * unknown word does not stop the reading.
 */
#include "core/rules/character_spec.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace quillon {
namespace {

using Kind = Terrain::Kind;

TEST(CharacterSpec, AnEntryWithOnlyAnIdTakesEveryDefault) {
  // Both entries must give the same result, which shows that a field of the wrong type is treated
  // as if it were missing and does not throw.
  for (const nlohmann::json& entry : {nlohmann::json{{"id", "drifter"}},
                                      // Mistyped fields read as absent.
                                      nlohmann::json{{"id", "drifter"}, {"name", 7}, {"stats", "fast"},
                                                     {"traversal", "walls"}, {"twin", "yes"}}}) {
    const CharacterSpec spec = CharacterSpec::from_entry(entry);
    // Without a usable name the id stands in, and the short name follows it.
    EXPECT_EQ(spec.display_name, "drifter") << entry.dump();
    EXPECT_EQ(spec.short_name, "drifter");
    EXPECT_EQ(spec.signature, "");
    // An empty signature means no card, expressed as nullopt, so callers must test before using
    // it.
    EXPECT_EQ(spec.signature_card, std::nullopt);
    EXPECT_EQ(spec.stats.move, 3);
    EXPECT_EQ(spec.stats.attack, 3);
    EXPECT_EQ(spec.stats.range, 1);
    EXPECT_EQ(spec.stats.shields, 2);
    EXPECT_EQ(spec.stats.health, 4);
    EXPECT_TRUE(spec.affinities.empty());
    EXPECT_TRUE(spec.traversal.empty());
    EXPECT_TRUE(spec.crossings.empty());
    EXPECT_TRUE(spec.deck.empty());
    EXPECT_FALSE(spec.twin);
  }
}

TEST(CharacterSpec, EveryFieldIsReadOnceWithTheWordsKeptAsWritten) {
  const CharacterSpec spec = CharacterSpec::from_entry({
      {"id", "gemini"},
      {"name", "The Gemini"},
      {"short_name", "Gemini"},
      {"archetype", "Pair"},
      {"signature", "redrum"},
      {"stats", {{"move", 4.0}, {"attack", 5}, {"range", 2}, {"shields", 1}, {"health", 3}}},
      {"affinity", {"rocks", "bogus"}},
      {"traversal", {"rocks", "mountains", "walls"}},
      {"deck", {"sprint", "sprint", "redrum"}},
      {"twin", true},
      {"passive_text", "Fight better side by side"},
  });
  EXPECT_EQ(spec.display_name, "The Gemini");
  EXPECT_EQ(spec.short_name, "Gemini");
  EXPECT_EQ(spec.archetype, "Pair");
  EXPECT_EQ(spec.signature_card, PowerupId::REDRUM);
  // The entry says 4.0; a number written as a float is still accepted for a whole stat.
  EXPECT_EQ(spec.stats.move, 4);
  EXPECT_EQ(spec.stats.attack, 5);
  EXPECT_EQ(spec.stats.range, 2);
  EXPECT_EQ(spec.stats.shields, 1);
  EXPECT_EQ(spec.stats.health, 3);
  EXPECT_EQ(spec.affinities, (std::vector<Kind>{Kind::ROCKS, Kind::GRASS}));  // unknown: grass
  // Both affinity lists have one item per word, in the same order, so the unknown word at index 1
  // pairs with grass.
  EXPECT_EQ(spec.affinity_names, (std::vector<std::string>{"rocks", "bogus"}));
  // Mountains has no crossing rule and is dropped here, while the word list below keeps it. Three
  // words give two crossings, so the two lists must not be matched by index.
  EXPECT_EQ(spec.crossings, (std::vector<Crossing>{Crossing::ROCKS, Crossing::WALLS}));
  EXPECT_EQ(spec.traversal, (std::vector<std::string>{"rocks", "mountains", "walls"}));
  // Repeated names are kept, since each stands for a separate card in the deck.
  EXPECT_EQ(spec.deck, (std::vector<std::string>{"sprint", "sprint", "redrum"}));
  EXPECT_TRUE(spec.twin);
  EXPECT_EQ(spec.passive_text, "Fight better side by side");
}

}  // namespace
}  // namespace quillon
