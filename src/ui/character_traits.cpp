/*
 * Turns one character's JSON entry into short coloured rows of text. lines() asks terrain_row and
 * special_row for a row each, and skips those that come back empty. Missing keys and values of the
 * wrong type read as empty, so an incomplete entry yields fewer rows instead of an exception.
 */
#include "ui/character_traits.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"
#include "core/rules/terrain.hpp"

namespace quillon {
namespace {

// A missing key or a value that is not an array gives an empty list, and items that are not
// strings are skipped one by one. The order of the array is kept.
std::vector<std::string> strings_of(const nlohmann::json& entry, const char* key) {
  std::vector<std::string> values;
  const auto found = entry.find(key);
  if (found == entry.end() || !found->is_array()) return values;
  for (const auto& item : *found) {
    if (item.is_string()) values.push_back(item.get<std::string>());
  }
  return values;
}

std::string string_of(const nlohmann::json& entry, const char* key) {
  const auto found = entry.find(key);
  return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// An affinity helps where it lowers what crossing costs; unknown names count as
// grass, which it never does.
bool is_useful(const std::string& name) {
  // The place of the name in NAMES is used as the index into ALL, so both tables must keep the
  // same order.
  const auto known = std::find(Terrain::NAMES.begin(), Terrain::NAMES.end(), name);
  if (known == Terrain::NAMES.end()) return false;
  const Terrain::Kind kind = Terrain::ALL[static_cast<std::size_t>(known - Terrain::NAMES.begin())];
  if (!Terrain::is_passable(kind)) return false;
  // Compares the cost of crossing with and without the affinity. A negative cost or one that is
  // merely equal does not count as help.
  const double with = Terrain::cost_for(kind, {kind}, GameConfig::AFFINITY_COST_MULTIPLIER);
  return with >= 0.0 && with < Terrain::base_cost(kind);
}

}  // namespace

std::string CharacterTraits::terrain_row(const nlohmann::json& entry) {
  if (!entry.is_object()) return {};
  std::vector<std::string> parts;
  std::vector<std::string> fast;
  for (const std::string& name : strings_of(entry, "affinity")) {
    if (is_useful(name)) fast.push_back(name);
  }
  // Affinities a and b with traversal c give "Fast over a, b — passes c".
  if (!fast.empty()) parts.push_back("Fast over " + join(fast, ", "));
  const std::vector<std::string> passes = strings_of(entry, "traversal");
  if (!passes.empty()) parts.push_back("passes " + join(passes, ", "));
  std::string row = join(parts, " — ");
  // Matters when there is no fast part: "passes c" becomes "Passes c". The cast to unsigned char
  // is needed because toupper is undefined for negative char values.
  if (!row.empty()) row[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(row[0])));
  return row;
}

std::string CharacterTraits::special_row(const nlohmann::json& entry) {
  if (!entry.is_object()) return {};
  const std::string passive = string_of(entry, "passive_text");
  if (!passive.empty()) return passive;
  // Reached only without a passive text, which takes precedence over the wording for this
  // signature.
  if (string_of(entry, "signature") == "rooted") return "Cannot be pulled by magnets";
  return {};
}

std::string CharacterTraits::lines(const nlohmann::json& entry) {
  std::string text;
  int rows = 0;
  // Terrain comes first, so it wins a place when MAX_ROWS cuts the list. Empty rows do not use up
  // the limit. Each row begins with a line break, which lets the caller append the result directly
  // to a line of its own.
  for (const std::string& row : {terrain_row(entry), special_row(entry)}) {
    if (row.empty() || rows == MAX_ROWS) continue;
    text += std::string("\n[color=") + ROW_COLOR + "]" + row + "[/color]";
    ++rows;
  }
  return text;
}

}  // namespace quillon
