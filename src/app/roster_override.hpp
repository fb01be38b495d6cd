#pragma once
// One designer's edit of a roster entry for a single run, written `id.field=value` (or
// `+=` / `-=`). Parsed and checked against the roster document before anything plays,
// so a typo stops the run instead of quietly reporting on the file as it stands.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quillon {

class RosterOverride {
 public:
  struct StatRange {
    const char* name;
    int low;
    int high;
  };
  // The stats an override may set and the values it accepts: attack stops at the top of
  // the allowance table, health at 0 would start a match already out, range 0 never fights.
  static const std::vector<StatRange>& stat_ranges();
  // Every field name an override accepts, stats first.
  static std::vector<std::string> field_names();

  // The override, or nothing with `error` saying what is wrong with the text.
  static std::optional<RosterOverride> parse(const std::string& text, std::string& error);

  // Edits the character's entry in a roster document as read from the file. False, with
  // `error` set and the document untouched, for an unknown character or a value that
  // does not fit the field (a stat out of range, a card the catalogue lacks, ...).
  bool apply(nlohmann::json& document, std::string& error) const;

  // As the designer wrote it, for the report.
  const std::string& text() const { return text_; }

 private:
  enum class Operation { SET, ADD, REMOVE };

  std::string text_;
  std::string character_;
  std::string field_;
  std::string value_;
  Operation operation_ = Operation::SET;
};

}  // namespace quillon
