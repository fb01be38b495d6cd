#pragma once
// One change of stored progress that may touch both the wallet and the unlocks file (a
// purchase, an award and its reward, the end of a match), kept whole across a crash. While
// it is open both files change in memory only. Its commit saves the wallet first, holding a
// mark for every unlock the change makes ("pending:KEY=credits" for a key stored as true,
// "pending-value:KEY=value" for any other), then the unlocks, then drops the marks; a run
// cut short between those saves is finished by the next load of the wallet, so the credits
// and the unlocks are both kept or neither. Changes nest: an inner one joins the outer one,
// which alone writes. Owns nothing but the open change's snapshots, ties and actions.

#include <functional>
#include <string>

#include "core/settings/settings_file.hpp"

namespace quillon {

class ProgressChange {
 public:
  enum class Outcome {
    STORED,          // everything reached the disk (or the change joined an outer one)
    NOTHING_STORED,  // nothing reached the disk: both files are as before the change
    UNLOCKS_LOST,    // the credits were kept but the unlocks did not stay; the credits tied
                     // to them were given back
  };

  static constexpr const char* PENDING_PREFIX = "pending:";
  static constexpr const char* PENDING_VALUE_PREFIX = "pending-value:";

  ProgressChange();
  // Commits, unless commit() was called.
  ~ProgressChange();
  ProgressChange(const ProgressChange&) = delete;
  ProgressChange& operator=(const ProgressChange&) = delete;

  // Writes the change when it is the outermost one; a joined change leaves that to the
  // outer one and returns STORED.
  Outcome commit();

  // While true, the wallet's and the unlock store's saves wait for the commit.
  static bool is_open();
  // Credits that stand or fall with an unlock of the open change: should key not stay
  // stored, `credits` are added to the balance (a negative amount takes them back) and
  // lost_message is logged as an error. A price is tied as itself, a reward as its negative.
  static void tie(const std::string& account, const std::string& key, int credits,
                  std::string lost_message);
  // Runs once the open change is stored, in the order given (reports to the back end, the
  // log lines of what was earned); dropped if it is not. Runs at once when none is open.
  static void when_stored(std::function<void()> action);

  // Finishes the marks that a run cut short left in the wallet: each unlock is stored, and
  // when it cannot be, its credits are given back. Called by every fresh load of the wallet.
  static void finish_marks(SettingsFile& wallet);

 private:
  bool outermost_ = false;
  bool done_ = false;
};

}  // namespace quillon
