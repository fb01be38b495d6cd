/*
 * Keeps sections of key=value pairs in memory and moves them to and from a sealed text file.
 * Saving turns the sections into text, wraps it in the two seal lines and swaps the file in by a
 * rename. Loading runs the other way: read the bytes, check and strip the seal, then parse what is
 * left. Lookups and edits start from find, and the parser stores its pairs through set_value as
 * outside callers do, so the same checks apply to both.
 */
#include "core/settings/settings_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "core/base/format.hpp"

namespace quillon {

namespace {

// No settings file of the game comes near this; a larger one is not ours.
constexpr std::size_t MAX_FILE_BYTES = 16u * 1024u * 1024u;

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Both seal lines are comments without "=", so a reader that knows nothing of the seal
// skips them. The first line tells a sealed file cut short from one written before seals.
constexpr std::string_view SEAL_FIRST_LINE = "; Quillon settings\n";
constexpr std::string_view SEAL_LAST_LINE_START = "; checksum ";
constexpr std::size_t CHECKSUM_DIGITS = 8;

// Built at compile time. An entry is what eight shift steps make of its index: for 128, seven
// shifts bring it to 1 and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> crc_table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// CRC-32: any change of one digit, and any run of changed bytes up to 32 bits, is caught.
std::uint32_t checksum(std::string_view text) {
  static constexpr auto TABLE = crc_table();
  // The value of c carries over from byte to byte, so order counts as well as content. Starting
  // from all ones and inverting at the end makes empty text give 0, written as 00000000.
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char byte : text) c = TABLE[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string checksum_line(std::string_view text) {
  char digits[CHECKSUM_DIGITS + 1];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(checksum(text)));
  return std::string(SEAL_LAST_LINE_START) + digits + "\n";
}

// Where the last line begins when it has the form of a checksum line, else npos.
std::size_t checksum_line_start(std::string_view text) {
  // 11 characters of prefix, 8 digits and the line break make 20, so the line is looked for at one
  // fixed place from the end.
  const std::size_t length = SEAL_LAST_LINE_START.size() + CHECKSUM_DIGITS + 1;
  if (text.size() < length || text.back() != '\n') return std::string_view::npos;
  const std::size_t start = text.size() - length;
  if (start > 0 && text[start - 1] != '\n') return std::string_view::npos;
  if (text.substr(start, SEAL_LAST_LINE_START.size()) != SEAL_LAST_LINE_START) return std::string_view::npos;
  for (const char c : text.substr(start + SEAL_LAST_LINE_START.size(), CHECKSUM_DIGITS)) {
    if ((c < '0' || c > '9') && (c < 'a' || c > 'f')) return std::string_view::npos;
  }
  return start;
}

struct Unsealed {
  std::string_view text;
  bool sealed = false;
  std::string problem;  // not empty when the seal is broken
};

// Checks both ends of the text and returns the body between them as a view, so the caller must
// keep the text alive while it uses the result. Text with neither seal line passes through whole
// as unsealed, empty text included.
Unsealed unseal(std::string_view text) {
  const bool first_line = text.substr(0, SEAL_FIRST_LINE.size()) == SEAL_FIRST_LINE;
  const std::size_t last_line = checksum_line_start(text);
  if (!first_line) {
    // Cut inside the first line: nothing else can be a strict beginning of it.
    if (!text.empty() && text.size() < SEAL_FIRST_LINE.size() && SEAL_FIRST_LINE.substr(0, text.size()) == text)
      return {{}, false, "cut short"};
    if (last_line == std::string_view::npos) return {text, false, {}};
    return {{}, false, "altered: its first line is not the one written"};
  }
  // The size test keeps the subtraction below from wrapping. A body of 4 bytes makes 19 + 4 + 20 =
  // 43; the last line starts at 23, and 23 - 19 gives back the 4.
  if (last_line == std::string_view::npos || last_line < SEAL_FIRST_LINE.size()) return {{}, false, "cut short"};
  const std::string_view body = text.substr(SEAL_FIRST_LINE.size(), last_line - SEAL_FIRST_LINE.size());
  if (text.substr(last_line) != checksum_line(body)) return {{}, false, "altered: its checksum does not match"};
  return {body, true, {}};
}

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // write may take fewer bytes than asked, so the loop goes on from done. On failure errno is
    // left for save to read.
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool SettingsFile::is_valid_name(std::string_view name) {
  if (name.empty()) return false;
  // A line break would split the written line, and "=" would end a key early or turn a section
  // header into a pair, since the parser looks for "=" first.
  return name.find_first_of("]=\n\r") == std::string_view::npos;
}

const SettingsFile::Section* SettingsFile::find(std::string_view section) const {
  for (const auto& entry : sections_) {
    if (entry.name == section) return &entry;
  }
  return nullptr;
}

// The pointer holds only until sections_ next grows or loses an entry, since the vector may move
// its elements.
SettingsFile::Section* SettingsFile::find(std::string_view section) {
  for (auto& entry : sections_) {
    if (entry.name == section) return &entry;
  }
  return nullptr;
}

bool SettingsFile::has_section(std::string_view section) const { return find(section) != nullptr; }

bool SettingsFile::has_key(std::string_view section, std::string_view key) const {
  const Section* found = find(section);
  if (found == nullptr) return false;
  for (const auto& [name, value] : found->entries) {
    if (name == key) return true;
  }
  return false;
}

SettingsValue SettingsFile::get_value(std::string_view section, std::string_view key,
                                      const SettingsValue& default_value) const {
  const Section* found = find(section);
  if (found == nullptr) return default_value;
  for (const auto& [name, value] : found->entries) {
    if (name == key) return value;
  }
  return default_value;
}

bool SettingsFile::set_value(std::string_view section, std::string_view key,
                             const SettingsValue& value) {
  // Checked before anything is added, so a refused call does not leave a new empty section behind.
  if (!is_valid_name(section) || !is_valid_name(key) || !value.is_writable()) return false;
  Section* found = find(section);
  if (found == nullptr) {
    sections_.push_back({std::string(section), {}});
    found = &sections_.back();
  }
  for (auto& [name, stored] : found->entries) {
    if (name == key) {
      stored = value;
      return true;
    }
  }
  found->entries.emplace_back(std::string(key), value);
  return true;
}

bool SettingsFile::erase_key(std::string_view section, std::string_view key) {
  Section* found = find(section);
  if (found == nullptr) return false;
  return std::erase_if(found->entries, [&](const auto& entry) { return entry.first == key; }) > 0;
}

bool SettingsFile::erase_section(std::string_view section) {
  return std::erase_if(sections_, [&](const Section& entry) { return entry.name == section; }) > 0;
}

std::vector<std::string> SettingsFile::sections() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const auto& entry : sections_) names.push_back(entry.name);
  return names;
}

std::vector<std::string> SettingsFile::keys(std::string_view section) const {
  std::vector<std::string> names;
  if (const Section* found = find(section)) {
    for (const auto& [name, value] : found->entries) names.push_back(name);
  }
  return names;
}

std::string SettingsFile::to_text() const {
  std::string text;
  bool first = true;
  for (const auto& section : sections_) {
    // A blank line goes between sections, not before the first; a section without entries still
    // gets its header and so survives a reload.
    if (!first) text += '\n';
    first = false;
    text += '[';
    text += section.name;
    text += "]\n";
    for (const auto& [key, value] : section.entries) {
      text += key;
      text += '=';
      text += value.to_literal();
      text += '\n';
    }
  }
  return text;
}

// The text must be empty or end in a line break, as to_text leaves it; otherwise the checksum line
// would join the last line and unseal would not find it.
std::string SettingsFile::seal(std::string_view text) {
  std::string sealed(SEAL_FIRST_LINE);
  sealed += text;
  sealed += checksum_line(text);
  return sealed;
}

std::optional<SettingsFile::ParseError> SettingsFile::parse(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // Filled separately and moved into sections_ only at the end, which is how an error leaves the
  // contents alone.
  SettingsFile parsed;
  Section* current = nullptr;
  int line_number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    // An "=" makes the line a pair before comments are considered: "; volume=1" is read as the key
    // "; volume".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      const std::string_view bare = trim_blanks(line);
      if (bare.empty() || bare.front() == ';' || bare.front() == '#') continue;
      if (bare.size() < 2 || bare.front() != '[' || bare.back() != ']') {
        return ParseError{line_number, "not a section, a key=value pair or a comment"};
      }
      const std::string_view name = bare.substr(1, bare.size() - 2);
      if (!is_valid_name(name)) return ParseError{line_number, "bad section name"};
      // A header seen again reopens the earlier section, so names in sections_ stay unique and
      // find has one match.
      current = parsed.find(name);
      if (current == nullptr) {
        parsed.sections_.push_back({std::string(name), {}});
        current = &parsed.sections_.back();
      }
      continue;
    }

    const std::string_view key = line.substr(0, equals);
    if (current == nullptr) return ParseError{line_number, "key before any section"};
    if (key.empty()) return ParseError{line_number, "empty key"};
    const auto value = SettingsValue::parse_literal(trim_blanks(line.substr(equals + 1)));
    if (!value) return ParseError{line_number, "bad value"};
    // A repeated key keeps the last value, as it would on writing. A line that cannot be
    // kept (a hand-edited key holding "]") makes the file unreadable rather than vanishing
    // at the next save.
    if (!parsed.set_value(current->name, key, *value)) return ParseError{line_number, "bad key"};
    current = parsed.find(current->name);
  }
  sections_ = std::move(parsed.sections_);
  return std::nullopt;
}

SettingsFile::LoadResult SettingsFile::load(const std::string& path) {
  clear();
  LoadResult result;
  // Opened without waiting: a FIFO at the path would otherwise block until a writer came.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.error_code = errno;
    // ENOENT also covers a missing folder on the way; a refused permission, for one, counts as
    // unreadable.
    result.status = result.error_code == ENOENT ? LoadStatus::MISSING : LoadStatus::UNREADABLE;
    return result;
  }
  // Only a regular file holds settings; a folder, FIFO or device is set aside like bad text.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.error_code = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    result.status = LoadStatus::UNREADABLE;
    ::close(fd);
    return result;
  }
  std::string text;
  char buffer[8192];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.error_code = errno;
      break;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    // Tested after each append, so text holds at most one buffer more than the limit; exactly 16
    // MiB still passes.
    if (text.size() > MAX_FILE_BYTES) {
      result.error_code = EFBIG;
      break;
    }
  }
  ::close(fd);
  if (result.error_code != 0) {
    result.status = LoadStatus::UNREADABLE;
    return result;
  }
  const Unsealed unsealed = unseal(text);
  if (!unsealed.problem.empty()) {
    result.status = LoadStatus::UNREADABLE;
    result.error_code = EILSEQ;
    result.damaged = true;
    result.problem = unsealed.problem;
    return result;
  }
  // Set before parsing: text with a matching seal can still fail to parse, and then sealed stays
  // true beside UNREADABLE.
  result.sealed = unsealed.sealed;
  if (const auto error = parse(unsealed.text)) {
    result.status = LoadStatus::UNREADABLE;
    result.error_code = EILSEQ;
    result.line = error->line;
    result.problem = error->problem;
    return result;
  }
  result.status = LoadStatus::LOADED;
  return result;
}

int SettingsFile::save(const std::string& path) const {
  if (path.empty()) return ENOENT;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) return error.value();
  }
  // In the same folder, so the rename stays within one file system and replaces the target in one
  // step.
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  const std::string text = seal(to_text());
  int error = 0;
  // The data must reach the disk before the rename, or a crash could leave the new name on an
  // incomplete file. A failed write skips fsync, so errno is still the write's.
  if (!write_all(fd, text) || ::fsync(fd) != 0) error = errno;
  // The first error is the one kept; later steps do not replace it, and the old file is untouched
  // unless the rename succeeds.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  return 0;
}

}  // namespace quillon
