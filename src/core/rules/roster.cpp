#include "core/rules/roster.hpp"

#include <algorithm>

#include "core/base/format.hpp"
#include "core/base/json_fields.hpp"
#include "core/base/log.hpp"
#include "core/platform/packaged_files.hpp"
#include "core/rules/powerup_ids.hpp"

namespace quillon {

bool Roster::load(const std::string& path) {
  const auto text = PackagedFiles::read_text(path);
  if (!text) {
    Log::error(format("Cannot open roster at %s", path.c_str()));
    return false;
  }
  const auto document = nlohmann::json::parse(*text, nullptr, false);
  if (document.is_discarded()) {
    Log::error("Roster JSON did not parse");
    return false;
  }
  return load_document(document, path);
}

bool Roster::load_document(const nlohmann::json& document, const std::string& source) {
  if (!document.is_object()) {
    Log::error("Roster JSON did not parse");
    return false;
  }
  ids_.clear();
  entries_ = nlohmann::json::object();
  const auto characters = document.find("characters");
  if (characters != document.end() && characters->is_array()) {
    for (const auto& entry : *characters) {
      const std::string id = JsonFields::string_or(entry, "id", "");
      if (id.empty()) {
        Log::warn("Roster entry without an id is skipped");
        continue;
      }
      // A repeated identifier keeps its first place and takes the later content.
      if (!entries_.contains(id)) ids_.push_back(id);
      entries_[id] = entry;
      warn_unknown_names_(entry, id, source);
    }
  }
  powerups_ = JsonFields::object_or_empty(document, "powerups");
  loaded_ = true;
  return true;
}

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
    if (word != "rivers" && word != "rocks" && word != "walls") warn("traversal", "crossing", word);
  }
}

bool Roster::has_character(const std::string& id) const { return entries_.contains(id); }

const nlohmann::json* Roster::character_entry(const std::string& id) const {
  const auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &*it;
}

nlohmann::json Roster::powerup_info(const std::string& card_id) const {
  const auto it = powerups_.find(card_id);
  return it != powerups_.end() && it->is_object() ? *it : nlohmann::json::object();
}

}  // namespace quillon
