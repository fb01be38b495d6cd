/*
 * Reads an edit such as `fabe.health=5` and carries it out on the roster's JSON document. parse
 * splits the text and checks that the field exists; apply, which has the document at hand, checks
 * the character and the value. A stat is held to its range and written under "stats", while a list
 * field is held to the card catalogue or a fixed set of words and written at the top level of the
 * entry. In apply the checks come before the first write, so a refusal leaves the document as it
 * was.
 */
#include "app/roster_override.hpp"

#include <algorithm>
#include <charconv>

#include "core/rules/character.hpp"
#include "core/base/format.hpp"
#include "core/base/json_fields.hpp"

namespace quillon {

namespace {

// These words are both what the user types and the JSON keys that apply edits. A name added here
// would also need its own case in the item check of apply and in list_holds, which treat the last
// one as the fallback.
const std::vector<std::string> LIST_FIELDS = {"affinity", "traversal", "deck"};
const std::vector<std::string> TERRAIN_NAMES = {"grass", "road", "rocks", "river", "walls"};
// Only these crossings change a step's cost; other words would test nothing.
const std::vector<std::string> CROSSINGS = {"walls", "rivers", "rocks"};

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// "" is the empty list, so `deck=` clears a deck.
std::vector<std::string> split_items(const std::string& text) {
  std::vector<std::string> items;
  if (trimmed(text).empty()) return items;
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    // Empty items are kept for apply to judge. After a trailing comma start equals the text's
    // size, which substr accepts, so `road,` gives "road" and "".
    items.push_back(trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

// from_chars reads a minus but no plus, so a plus is stepped over by hand: "+5" gives 5, while
// "+-5", "5x", a lone "+" and a number too large for int are refused.
bool parse_whole(const std::string& text, int& value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') {
    ++begin;
    if (begin != end && *begin == '-') return false;
  }
  const auto [rest, error] = std::from_chars(begin, end, value);
  return begin != end && error == std::errc() && rest == end;
}

// Any name but the first four falls through to health, so a stat added to stat_ranges needs its
// own case here.
int stat_of(const Character& c, const std::string& name) {
  if (name == "move") return c.move_stat();
  if (name == "attack") return c.attack_stat();
  if (name == "range") return c.range_stat();
  if (name == "shields") return c.max_shields();
  return c.max_health();
}

// "fabe's deck holds", "malone's affinities hold": the list and its verb.
const char* list_holds(const std::string& field) {
  if (field == "deck") return "deck holds";
  return field == "affinity" ? "affinities hold" : "traversal holds";
}

}  // namespace

const std::vector<RosterOverride::StatRange>& RosterOverride::stat_ranges() {
  static const std::vector<StatRange> ranges = {
      {"move", 0, 8}, {"attack", 0, 7}, {"range", 1, 4}, {"shields", 0, 6}, {"health", 1, 9},
  };
  return ranges;
}

std::vector<std::string> RosterOverride::field_names() {
  std::vector<std::string> names;
  for (const auto& range : stat_ranges()) names.emplace_back(range.name);
  names.insert(names.end(), LIST_FIELDS.begin(), LIST_FIELDS.end());
  return names;
}

std::optional<RosterOverride> RosterOverride::parse(const std::string& text, std::string& error) {
  RosterOverride result;
  result.text_ = trimmed(text);
  const std::string& written = result.text_;
  // The first '.' and the first '=' split the text, so later ones belong to the value. An '='
  // ahead of the dot is refused.
  const auto dot = written.find('.');
  const auto equals = written.find('=');
  if (dot == std::string::npos || equals == std::string::npos || equals < dot) {
    error = "expected CHARACTER.FIELD=VALUE";
    return std::nullopt;
  }
  auto field_end = equals;
  // A sign right before the '=' is part of the operator and is cut from the field: in
  // `kael_vorne.attack-=1` the field ends before the '-'. A sign after the '=' stays in the value.
  if (equals > dot + 1 && (written[equals - 1] == '+' || written[equals - 1] == '-')) {
    result.operation_ = written[equals - 1] == '+' ? Operation::ADD : Operation::REMOVE;
    --field_end;
  }
  result.character_ = trimmed(written.substr(0, dot));
  result.field_ = trimmed(written.substr(dot + 1, field_end - dot - 1));
  result.value_ = trimmed(written.substr(equals + 1));
  if (result.character_.empty()) {
    error = "no character named before the '.'";
    return std::nullopt;
  }
  if (!contains(field_names(), result.field_)) {
    error = format("no field '%s'; the fields are %s", result.field_.c_str(),
                   join(field_names(), ", ").c_str());
    return std::nullopt;
  }
  return result;
}

bool RosterOverride::apply(nlohmann::json& document, std::string& error) const {
  const auto characters = document.find("characters");
  // Pointers into the document's own array, which is not resized in this method, so they still
  // hold at the writes below.
  std::vector<nlohmann::json*> entries;
  std::vector<std::string> ids;
  if (characters != document.end() && characters->is_array()) {
    for (auto& entry : *characters) {
      const std::string id = JsonFields::string_or(entry, "id", "");
      if (id.empty()) continue;
      if (!contains(ids, id)) ids.push_back(id);
      if (id == character_) entries.push_back(&entry);
    }
  }
  if (entries.empty()) {
    error = format("unknown character '%s'; the roster has %s", character_.c_str(), join(ids, ", ").c_str());
    return false;
  }
  // A repeated identifier plays the content of its last entry, so that is the one edited;
  // every copy gets the result, whichever one a reader picks.
  const nlohmann::json& current = *entries.back();
  const char* name = character_.c_str();

  for (const auto& range : stat_ranges()) {
    if (field_ != range.name) continue;
    int value = 0;
    if (!parse_whole(value_, value)) {
      error = format("%s takes a whole number, got '%s'", field_.c_str(), value_.c_str());
      return false;
    }
    // The present value is the one a Character built from the entry reports. From a health of 7,
    // `-=2` gives 5, while `+=3` gives 10 and is refused as above 9.
    const int now = stat_of(Character::from_dict(current), field_);
    if (operation_ == Operation::ADD) value = now + value;
    if (operation_ == Operation::REMOVE) value = now - value;
    if (value < range.low || value > range.high) {
      error = format(operation_ == Operation::SET ? "%s must be from %d to %d, got %d"
                                                  : "%s must be from %d to %d, and this makes it %d",
                     field_.c_str(), range.low, range.high, value);
      return false;
    }
    for (nlohmann::json* entry : entries) {
      // An entry whose stats are absent or not an object gets an empty object first, since the
      // assignment below needs one.
      if (!entry->contains("stats") || !(*entry)["stats"].is_object()) (*entry)["stats"] = nlohmann::json::object();
      (*entry)["stats"][field_] = value;
    }
    return true;
  }

  const std::vector<std::string> items = split_items(value_);
  const nlohmann::json& catalogue = JsonFields::object_or_empty(document, "powerups");
  for (const auto& item : items) {
    // Removal is held to the same words, so an unknown item already in an entry can be dropped by
    // setting the whole list but not with `-=`.
    const bool known = field_ == "deck"        ? catalogue.contains(item)
                       : field_ == "affinity" ? contains(TERRAIN_NAMES, item)
                                              : contains(CROSSINGS, item);
    if (known) continue;
    if (field_ == "deck") {
      error = format("no powerup card '%s' in the catalogue", item.c_str());
    } else {
      error = format("%s takes %s, got '%s'", field_.c_str(),
                     join(field_ == "affinity" ? TERRAIN_NAMES : CROSSINGS, ", ").c_str(), item.c_str());
    }
    return false;
  }
  // An empty value has a meaning for `=`, where it clears the list; for `+=` and `-=` it would do
  // nothing, so it is refused.
  if (operation_ != Operation::SET && items.empty()) {
    error = format("'%s' needs at least one item to %s", field_.c_str(),
                   operation_ == Operation::ADD ? "add" : "remove");
    return false;
  }

  // A working copy: the edits below can still fail halfway, and the document must not show half of
  // them.
  std::vector<std::string> list = JsonFields::string_list(current, field_.c_str());
  if (operation_ == Operation::SET) list = items;
  for (const auto& item : items) {
    if (operation_ == Operation::ADD) {
      // A deck may hold copies; a terrain twice in one list would change nothing.
      if (field_ != "deck" && contains(list, item)) {
        error = format("%s's %s '%s' already", name, list_holds(field_), item.c_str());
        return false;
      }
      // Added at once, so the check above also sees repeats within one override:
      // `affinity+=road,road` is refused at the second item if not before.
      list.push_back(item);
    } else if (operation_ == Operation::REMOVE) {
      // Takes out the first match alone, so a deck with two copies of a card keeps one unless the
      // override names it twice.
      const auto found = std::find(list.begin(), list.end(), item);
      if (found == list.end()) {
        error = format("%s's %s no '%s'", name, list_holds(field_), item.c_str());
        return false;
      }
      list.erase(found);
    }
  }
  for (nlohmann::json* entry : entries) (*entry)[field_] = list;
  return true;
}

}  // namespace quillon
