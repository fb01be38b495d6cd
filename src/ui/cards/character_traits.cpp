/*
 * Turns a roster entry into at most MAX_ROWS short trait lines. lines() asks terrain_row() and
 * special_row() for plain text, drops the empty ones and wraps the rest in colour markup.
 */
#include "ui/cards/character_traits.hpp"

#include "engine/ui_theme.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"
#include "core/rules/terrain.hpp"

namespace quillon {
namespace {

// An affinity helps where it lowers what crossing costs; unknown names count as
// grass, which it never does.
bool is_useful(const std::string& name) {
  const auto known = std::find(Terrain::NAMES.begin(), Terrain::NAMES.end(), name);
  if (known == Terrain::NAMES.end()) return false;
  // The position in NAMES serves as the index into ALL, so both tables must keep the same order.
  const Terrain::Kind kind = Terrain::ALL[static_cast<std::size_t>(known - Terrain::NAMES.begin())];
  if (!Terrain::is_passable(kind)) return false;
  // Prices the terrain as if this were the character's one affinity. A negative result does not
  // count as a saving.
  const double with = Terrain::cost_for(kind, {kind}, GameConfig::AFFINITY_COST_MULTIPLIER);
  return with >= 0.0 && with < Terrain::base_cost(kind);
}

}  // namespace

std::string CharacterTraits::terrain_row(const CharacterSpec& spec) {
  std::vector<std::string> parts;
  std::vector<std::string> fast;
  for (const std::string& name : spec.affinity_names) {
    if (is_useful(name)) fast.push_back(name);
  }
  if (!fast.empty()) parts.push_back("Fast over " + join(fast, ", "));
  const std::vector<std::string>& passes = spec.traversal;
  if (!passes.empty()) parts.push_back("passes " + join(passes, ", "));
  std::string row = join(parts, " — ");
  // With passes alone the row starts as "passes x" and becomes "Passes x". The cast matters
  // because toupper is undefined for negative char values.
  if (!row.empty()) row[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(row[0])));
  return row;
}

std::string CharacterTraits::special_row(const CharacterSpec& spec) {
  // A written passive wins, so a rooted signature is mentioned only when there is none.
  if (!spec.passive_text.empty()) return spec.passive_text;
  if (spec.signature_card == PowerupId::ROOTED) return "Cannot be pulled by magnets";
  return {};
}

std::string CharacterTraits::lines(const CharacterSpec& spec) {
  std::string text;
  int rows = 0;
  for (const std::string& row : {terrain_row(spec), special_row(spec)}) {
    if (row.empty() || rows == MAX_ROWS) continue;
    text += "\n[color=#" + UiTheme::TEXT_DIM.to_hex() + "]" + row + "[/color]";
    ++rows;
  }
  return text;
}

}  // namespace quillon
