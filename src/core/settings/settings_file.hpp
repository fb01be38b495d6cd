#pragma once
// The INI-style text file in which every stored state lives: sections of key=value
// pairs whose values are typed literals. Sections and keys keep their order, so a file
// written back changes only what was set. Section names and keys may hold any text
// except "]", "=" and line breaks; anything else is refused, never written half-way.
// A saved file is sealed: a first line that marks it and a last line with the checksum of
// what lies between, both comments to any reader, so a file cut short or altered is told
// from a whole one. Files without the seal (written before it) read as they always did.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/settings/settings_value.hpp"

namespace quillon {

class SettingsFile {
 public:
  enum class LoadStatus {
    LOADED,      // the file was read and parsed
    MISSING,     // there is no file: a first run, not an error
    UNREADABLE,  // the file exists but could not be read or parsed
  };
  struct LoadResult {
    LoadStatus status = LoadStatus::MISSING;
    // The platform's error code when unreadable (EILSEQ for text that does not parse).
    int error_code = 0;
    // For text that does not parse: the first bad line (from 1) and what is wrong with it.
    int line = 0;
    std::string problem;
    // The file carried the seal but is cut short or altered (problem says which).
    bool damaged = false;
    // The file carried the seal and its checksum matched: it is whole as written.
    bool sealed = false;
  };
  struct ParseError {
    int line = 0;
    std::string problem;
  };

  // Whether text can be a section name or a key.
  static bool is_valid_name(std::string_view name);

  bool has_section(std::string_view section) const;
  bool has_key(std::string_view section, std::string_view key) const;
  // The stored value, or default_value for a missing section or key.
  SettingsValue get_value(std::string_view section, std::string_view key,
                          const SettingsValue& default_value) const;
  // False, changing nothing, for a name that cannot be written or a value with no literal.
  bool set_value(std::string_view section, std::string_view key, const SettingsValue& value);
  // True when the key was there. A section left empty stays, as an empty section.
  bool erase_key(std::string_view section, std::string_view key);
  bool erase_section(std::string_view section);
  void clear() { sections_.clear(); }

  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;
  bool empty() const { return sections_.empty(); }

  std::string to_text() const;
  // The text as saved: the first line, the text, and the last line with its checksum.
  static std::string seal(std::string_view text);
  // Replaces the contents with the parsed text; on an error the contents stay as they were.
  std::optional<ParseError> parse(std::string_view text);

  // Replaces the contents only when the file is read, whole, and parsed; otherwise they are
  // cleared.
  LoadResult load(const std::string& path);
  // Writes the sealed text to a temporary file next to path and renames it over the old
  // one, so a crash mid-save leaves the old file whole. Makes the folder when it is missing.
  // Returns 0, or the platform's error code.
  int save(const std::string& path) const;

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, SettingsValue>> entries;
  };

  const Section* find(std::string_view section) const;
  Section* find(std::string_view section);

  std::vector<Section> sections_;
};

}  // namespace quillon
