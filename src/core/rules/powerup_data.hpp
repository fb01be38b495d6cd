#pragma once
// The powerup catalogue as every screen sees it: names, rules texts, art and owners,
// read once from the roster document and kept for the run. A document that cannot be
// read is not tried again; lookups then fall back to the title form and empty texts.
// Art is handed out as packaged paths; the engine turns them into textures.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/rules/powerup_spec.hpp"

namespace quillon {

class PowerupData {
 public:
  static constexpr const char* ART_FOLDER = "assets/powerups";

  // The catalogue's entry, or nothing for a card it does not describe.
  static std::optional<PowerupSpec> info(const std::string& card_id);
  static std::string display_name(const std::string& card_id);
  // The small art image's packaged path, or nothing (warned about once per card).
  static std::optional<std::string> art(const std::string& card_id);
  // The full card image, or else the small art.
  static std::optional<std::string> card_art(const std::string& card_id);
  static std::string ownership_note(const std::string& card_id);
  // The catalogue's card identifiers in file order.
  static std::vector<std::string> all_ids();

  // "keep_your_chin_up" -> "Keep Your Chin Up".
  static std::string title_form(const std::string& card_id);

  // Reads the document again on next use, from path (default: the packaged roster).
  static void forget_cache(const std::string& path = "data/characters.json");

 private:
  struct Cache {
    bool loaded = false;
    std::string path = "data/characters.json";
    std::map<std::string, PowerupSpec> catalogue;
    std::vector<std::string> ids_in_file_order;
    std::map<std::string, std::string> owners;
    std::map<std::string, std::optional<std::string>> art;
    std::map<std::string, std::optional<std::string>> card_art;
  };

  static Cache& cache();
  static Cache& loaded_cache();
};

}  // namespace quillon
