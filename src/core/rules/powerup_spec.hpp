#pragma once
// One powerup entry of the roster's catalogue, read once: the texts every screen shows
// for the card. A text that is absent or not a text, or an entry that is no object,
// reads as "".

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quillon {

struct PowerupSpec {
  std::string id;
  // As written; "" when the entry names none.
  std::string name;
  // The short rules text of buttons and tooltips.
  std::string text;
  // The full rules text of the large card, "" when the entry has only the short one.
  std::string detail;

  static PowerupSpec from_entry(const std::string& card_id, const nlohmann::json& entry);

  // The name, or the identifier in title form when the entry names none.
  std::string display_name() const;
  // What the large card shows: the full text, else the short one.
  const std::string& detail_or_text() const { return detail.empty() ? text : detail; }
};

}  // namespace quillon
