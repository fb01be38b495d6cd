/*
 * Keeps match journals on disk by two routes: save appends the new entries while the file is known
 * to match, and otherwise writes a temporary file and renames it into place. written_header_ and
 * written_entries_ carry that knowledge from call to call. An intact load or a successful write
 * sets the count; clearing it, as a failed write does, makes the next save write the whole file.
 * The unfinished match and the replay are loaded through the same checks.
 */
#include "core/journal/journal_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/journal/match_digest.hpp"
#include "core/platform/private_storage.hpp"

namespace quillon {

namespace {

// FNV-1a of the account identifier: an identifier may hold characters no file name can.
std::uint64_t account_hash(const std::string& account) {
  std::uint64_t hash = 0xcbf2'9ce4'8422'2325ULL;
  for (const char ch : account) {
    // Without the cast, a byte from 0x80 up would be negative where char is signed: 0xC3 would
    // enter as 0xFFFFFFFFFFFFFFC3, and the same account would get another file name there.
    hash ^= static_cast<unsigned char>(ch);
    hash *= 0x0000'0100'0000'01b3ULL;
  }
  return hash;
}

// write may take fewer bytes than it was offered, so the loop goes on from done. A call
// interrupted by a signal is tried again, and an empty text succeeds at once.
bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

enum class ReadStatus { READ, MISSING, FAILED };

// The whole file, refusing anything that is not a plain file or is larger than a journal.
ReadStatus read_file(const std::string& path, std::string& text) {
  // Without O_NONBLOCK, opening a named pipe would wait for a writer before fstat could turn it
  // away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? ReadStatus::MISSING : ReadStatus::FAILED;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return ReadStatus::FAILED;
  }
  char buffer[8192];
  ReadStatus status = ReadStatus::READ;
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      status = ReadStatus::FAILED;
      break;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    // One byte over is enough for the reader to say it is too large.
    if (text.size() > MatchJournal::MAX_BYTES) break;
  }
  ::close(fd);
  return status;
}

// symlink_status looks at the name itself, so a dangling link counts as present; a lookup that
// fails counts as absent.
bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

JournalStore::JournalStore(std::string account) : account_(std::move(account)) {}

std::string JournalStore::file_id(const std::string& account) { return MatchDigest::text(account_hash(account)); }

std::string JournalStore::path() const {
  if (account_.empty()) return {};
  return PrivateStorage::path_for(MATCH_PREFIX + file_id(account_) + SUFFIX);
}

std::string JournalStore::replay_path() const {
  if (account_.empty()) return {};
  return PrivateStorage::path_for(REPLAY_PREFIX + file_id(account_) + SUFFIX);
}

JournalStore::Loaded JournalStore::load() {
  bool intact = false;
  Loaded loaded = load_from(path(), &intact);
  // The old count is dropped first, and set again just for an intact file: after a cut-off line,
  // an append would run on from the broken piece.
  written_entries_.reset();
  if (loaded.journal && intact) {
    written_header_ = loaded.journal->header_text();
    written_entries_ = loaded.journal->entries.size();
  }
  return loaded;
}

JournalStore::Loaded JournalStore::load_replay() const { return load_from(replay_path()); }

JournalStore::Loaded JournalStore::load_from(const std::string& where, bool* intact) const {
  Loaded loaded;
  if (where.empty()) return loaded;
  std::string text;
  switch (read_file(where, text)) {
    case ReadStatus::MISSING:
      return loaded;
    case ReadStatus::FAILED:
      loaded.status = Status::REFUSED;
      loaded.refusal = "The saved match cannot be read from the device's storage.";
      return loaded;
    case ReadStatus::READ:
      break;
  }
  MatchJournal::ReadResult read = MatchJournal::read(text);
  if (!read.journal) {
    loaded.status = Status::REFUSED;
    loaded.refusal = std::move(read.refusal);
    return loaded;
  }
  // The file name carries just a hash, which two accounts could share, so the account named inside
  // the journal decides.
  if (read.journal->account != account_) {
    loaded.status = Status::REFUSED;
    loaded.refusal = "The saved match belongs to another account.";
    return loaded;
  }
  loaded.status = Status::READ;
  if (intact != nullptr) *intact = !read.torn_tail;
  loaded.journal = std::move(read.journal);
  return loaded;
}

bool JournalStore::save(const MatchJournal& journal) {
  if (path().empty()) return false;
  if (journal.account != account_) {
    Log::warn("A match journal was not stored: it names another account");
    return false;
  }
  // The header and the count are all that is compared, so entries already stored must not be
  // altered in place. With 5 entries written, a journal of 7 gets two lines appended, one of 5
  // returns at once and one of 4 is written whole.
  const bool extends = written_entries_ && journal.header_text() == written_header_ &&
                       journal.entries.size() >= *written_entries_;
  if (extends && journal.entries.size() == *written_entries_) return true;
  if (extends && append(journal)) return true;
  // A failed append may have left part of a line behind: the whole file is written again.
  return write_whole(journal);
}

bool JournalStore::append(const MatchJournal& journal) {
  std::string lines;
  for (std::size_t i = *written_entries_; i < journal.entries.size(); ++i) {
    lines += journal.entries[i].to_line();
    lines += '\n';
  }
  const std::string where = path();
  // There is no O_CREAT on purpose: if the file has gone, the open fails and save writes it whole,
  // where a newly created file would hold entries without a header.
  const int fd = ::open(where.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) {
    written_entries_.reset();
    return false;
  }
  bool good = write_all(fd, lines) && ::fsync(fd) == 0;
  // close stands first so that it runs even after a failed write, and its own error counts as a
  // failure too.
  good = ::close(fd) == 0 && good;
  if (!good) {
    written_entries_.reset();
    return false;
  }
  written_entries_ = journal.entries.size();
  PrivateStorage::changed().emit();
  return true;
}

bool JournalStore::write_whole(const MatchJournal& journal) {
  written_entries_.reset();
  const std::string where = path();
  const std::filesystem::path target(where);
  std::error_code made;
  // The result is not tested here: if the folder could not be made, the open below fails and is
  // reported.
  std::filesystem::create_directories(target.parent_path(), made);
  const std::string temporary = where + ".tmp";
  int error = 0;
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = errno;
  } else {
    // The flush must come before the rename, or a crash could leave the final name on contents
    // that never reached the disk. error keeps the first failure, and until the rename succeeds
    // the earlier journal is untouched.
    if (!write_all(fd, journal.to_text()) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), where.c_str()) != 0) error = errno;
  }
  if (error != 0) {
    ::unlink(temporary.c_str());
    Log::warn(format("Could not save the match in progress (%d)", error));
    return false;
  }
  written_header_ = journal.header_text();
  written_entries_ = journal.entries.size();
  PrivateStorage::changed().emit();
  return true;
}

bool JournalStore::finish() {
  const std::string from = path();
  if (from.empty() || !exists(from)) return false;
  written_entries_.reset();
  if (std::rename(from.c_str(), replay_path().c_str()) != 0) {
    Log::warn(format("Could not keep the finished match for its replay (%d)", errno));
    return false;
  }
  PrivateStorage::changed().emit();
  return true;
}

bool JournalStore::discard() {
  const std::string where = path();
  written_entries_.reset();
  if (where.empty()) return false;
  bool gone = true;
  // A missing file is no error for remove, so discarding twice still succeeds. The temporary file
  // is what a save cut short leaves behind.
  for (const std::string& file : {where, where + ".tmp"}) {
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error) {
      Log::warn(format("Could not delete %s (%d)", file.c_str(), error.value()));
      gone = false;
    }
  }
  PrivateStorage::changed().emit();
  return gone;
}

std::vector<std::string> JournalStore::every_path() {
  std::vector<std::string> found;
  const std::string folder = PrivateStorage::folder();
  if (folder.empty()) return found;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const bool ours = name.rfind(MATCH_PREFIX, 0) == 0 || name.rfind(REPLAY_PREFIX, 0) == 0;
    // The suffix is looked for anywhere in the name, not just at its end, so that a leftover
    // ending in ".journal.tmp" is found as well.
    if (ours && name.find(SUFFIX) != std::string::npos) found.push_back(it->path().string());
  }
  return found;
}

}  // namespace quillon
