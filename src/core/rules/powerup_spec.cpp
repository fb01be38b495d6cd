/*
 * Copies a card's texts out of its JSON entry and leaves a missing name empty, so the title form
 * is worked out when a name is asked for.
 */
#include "core/rules/powerup_spec.hpp"

#include <nlohmann/json.hpp>

#include "core/base/json_fields.hpp"
#include "core/rules/powerup_data.hpp"

namespace quillon {

PowerupSpec PowerupSpec::from_entry(const std::string& card_id, const nlohmann::json& entry) {
  PowerupSpec spec;
  spec.id = card_id;
  spec.name = JsonFields::string_or(entry, "name", "");
  spec.text = JsonFields::string_or(entry, "text", "");
  spec.detail = JsonFields::string_or(entry, "detail", "");
  return spec;
}

std::string PowerupSpec::display_name() const {
  return name.empty() ? PowerupData::title_form(id) : name;
}

}  // namespace quillon
