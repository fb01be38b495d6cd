#include "core/rules/roster.hpp"

#include <algorithm>

#include "core/base/format.hpp"
#include "core/base/json_fields.hpp"
#include "core/base/log.hpp"
#include "core/platform/packaged_files.hpp"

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
  return load_document(document);
}

bool Roster::load_document(const nlohmann::json& document) {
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
    }
  }
  powerups_ = JsonFields::object_or_empty(document, "powerups");
  loaded_ = true;
  return true;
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
