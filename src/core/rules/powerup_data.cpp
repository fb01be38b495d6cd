/*
 * Loads the powerup catalogue on first use and answers lookups from one shared cache. Most lookups
 * go through loaded_cache, which fills the catalogue, the file order and the signature owners
 * together. Art paths are found later, card by card, and remembered in the same cache.
 * forget_cache discards all of it, so the next lookup starts over.
 */
#include "core/rules/powerup_data.hpp"

#include <cctype>

#include <nlohmann/json.hpp>

#include "core/base/format.hpp"
#include "core/base/json_fields.hpp"
#include "core/base/log.hpp"
#include "core/platform/packaged_files.hpp"

namespace quillon {

PowerupData::Cache& PowerupData::cache() {
  // A function-local static is built at the first call, so it does not depend on the
  // initialization order of other globals.
  static Cache instance;
  return instance;
}

PowerupData::Cache& PowerupData::loaded_cache() {
  Cache& data = cache();
  if (data.loaded) return data;
  // Set first, so a document that cannot be read is not tried again this run.
  data.loaded = true;
  const auto text = PackagedFiles::read_text(data.path);
  if (!text) {
    Log::error(format("Cannot open %s for powerup data", data.path.c_str()));
    return data;
  }
  // Ordered, because the catalogue lists its cards in the file's order.
  const auto ordered = nlohmann::ordered_json::parse(*text, nullptr, false);
  // With exceptions turned off in the parse call, bad JSON comes back as a discarded value, which
  // has to be tested before use.
  if (ordered.is_discarded() || !ordered.is_object()) {
    Log::error("Powerup data did not parse");
    return data;
  }
  // This copy has the plain json type that the character fields are read through; its keys are
  // sorted, so file order comes from the ordered one.
  const nlohmann::json document = ordered;
  if (const auto powerups = ordered.find("powerups"); powerups != ordered.end() && powerups->is_object()) {
    for (const auto& [id, entry] : powerups->items()) {
      data.ids_in_file_order.push_back(id);
      data.catalogue.insert_or_assign(id, PowerupSpec::from_entry(id, entry));
    }
  }
  const auto characters = document.find("characters");
  if (characters != document.end() && characters->is_array()) {
    for (const auto& entry : *characters) {
      const std::string signature = JsonFields::string_or(entry, "signature", "");
      if (signature.empty()) continue;
      const std::string name = JsonFields::string_or(entry, "name", "");
      // The short name wins over the name. If two characters share a signature, the later one in
      // the file becomes the owner.
      data.owners[signature] = JsonFields::string_or(entry, "short_name", name);
    }
  }
  return data;
}

void PowerupData::forget_cache(const std::string& path) {
  // The assignment also resets the path, so the new path must be set after it.
  cache() = Cache{};
  cache().path = path;
}

std::optional<PowerupSpec> PowerupData::info(const std::string& card_id) {
  const auto& catalogue = loaded_cache().catalogue;
  const auto it = catalogue.find(card_id);
  if (it == catalogue.end()) return std::nullopt;
  return it->second;
}

std::string PowerupData::title_form(const std::string& card_id) {
  std::string title;
  bool word_start = true;
  for (char letter : card_id) {
    if (letter == '_') {
      title.push_back(' ');
      word_start = true;
      continue;
    }
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    title.push_back(word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))
                               : letter);
    word_start = false;
  }
  return title;
}

std::string PowerupData::display_name(const std::string& card_id) {
  const auto spec = info(card_id);
  return spec ? spec->display_name() : title_form(card_id);
}

std::optional<std::string> PowerupData::art(const std::string& card_id) {
  Cache& data = loaded_cache();
  if (const auto it = data.art.find(card_id); it != data.art.end()) return it->second;
  const std::string path = std::string(ART_FOLDER) + "/" + card_id + ".png";
  std::optional<std::string> found;
  if (PackagedFiles::exists(path)) {
    found = path;
  } else {
    Log::warn(format("No powerup art for '%s'", card_id.c_str()));
  }
  // A miss is stored as an empty optional, so later calls neither look for the file nor warn
  // again.
  data.art[card_id] = found;
  return found;
}

std::optional<std::string> PowerupData::card_art(const std::string& card_id) {
  // Called before the card_art lookup because it loads the cache and supplies the fallback. A
  // missing small image is therefore warned about even when the full card exists.
  const auto small = art(card_id);
  Cache& data = cache();
  if (const auto it = data.card_art.find(card_id); it != data.card_art.end()) return it->second;
  // For "peek" this is "assets/powerups/peek_card.png".
  const std::string path = std::string(ART_FOLDER) + "/" + card_id + "_card.png";
  const std::optional<std::string> found =
      PackagedFiles::exists(path) ? std::optional<std::string>(path) : small;
  data.card_art[card_id] = found;
  return found;
}

std::string PowerupData::ownership_note(const std::string& card_id) {
  const auto& owners = loaded_cache().owners;
  const auto it = owners.find(card_id);
  if (it == owners.end()) return "Comes with the characters who carry it";
  return format("%s's signature card", it->second.c_str());
}

std::vector<std::string> PowerupData::all_ids() {
  return loaded_cache().ids_in_file_order;
}

}  // namespace quillon
