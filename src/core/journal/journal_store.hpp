#pragma once
// Where one account keeps its journals in private storage: the unfinished match
// (QUILLON_MATCH_<id>.journal) and the last finished one, kept for its replay
// (QUILLON_REPLAY_<id>.journal), <id> standing for the account. A kill at any moment
// leaves the last complete decision readable: a journal is begun whole (written aside,
// flushed and renamed over), and each later decision is appended as one line and flushed
// before the call returns; a line cut off by a crash is left out on reading. After every
// write the platform is told (PrivateStorage::changed), so a browser keeps it at once.
// Nothing here touches any other stored file.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/journal/match_journal.hpp"

namespace quillon {

class JournalStore {
 public:
  static constexpr const char* MATCH_PREFIX = "QUILLON_MATCH_";
  static constexpr const char* REPLAY_PREFIX = "QUILLON_REPLAY_";
  static constexpr const char* SUFFIX = ".journal";

  enum class Status {
    NONE,     // nothing is stored
    READ,     // the journal was read
    REFUSED,  // something is stored but cannot be played again; refusal says why
  };
  struct Loaded {
    Status status = Status::NONE;
    std::optional<MatchJournal> journal;
    std::string refusal;
  };

  // An empty account keeps nothing: every write fails and nothing is ever found.
  explicit JournalStore(std::string account);

  const std::string& account() const { return account_; }
  // Empty while no private folder is set or for an empty account.
  std::string path() const;
  std::string replay_path() const;

  // The account's unfinished match. A journal read whole (no line cut off) is known to this
  // store, so the next save appends to it instead of writing it again.
  Loaded load();
  // The account's last finished match.
  Loaded load_replay() const;

  // Makes the stored unfinished match equal to the journal: appends what is new when the
  // file holds exactly the journal's earlier lines as this store last wrote them, and
  // otherwise writes it whole. False, with a warning logged, when it could not be stored.
  bool save(const MatchJournal& journal);
  // The unfinished match becomes the last finished one, replacing the one kept before.
  bool finish();
  // The unfinished match is deleted; the last finished one stays.
  bool discard();

  // Every journal file of every account in the folder, leftovers of a save included.
  static std::vector<std::string> every_path();
  // The part of the file names that stands for the account.
  static std::string file_id(const std::string& account);

 private:
  bool write_whole(const MatchJournal& journal);
  bool append(const MatchJournal& journal);
  Loaded load_from(const std::string& path, bool* intact = nullptr) const;

  std::string account_;
  // What this store last put in the file: its header and how many decisions follow it.
  std::string written_header_;
  std::optional<std::size_t> written_entries_;
};

}  // namespace quillon
