/*
 * Drives a match flow through a saved journal and compares digests after the start and after each
 * decision. A call to begin() starts the flow from the journal's header, play_next() lets the
 * computer act until the player is asked and then makes one recorded decision, and replay() runs
 * both until they stop. The first difference is stored in refusal_, which from then on blocks
 * further play.
 */
#include "ai/match_replayer.hpp"

#include "ai/match_flow.hpp"
#include "core/base/format.hpp"

namespace quillon {

namespace {

constexpr const char* CHANGED_SINCE = "The rules or the characters may have changed since it was played.";

}  // namespace

MatchReplayer::MatchReplayer(MatchFlow& flow, const MatchJournal& journal) : flow_(flow), journal_(journal) {}

bool MatchReplayer::refuse_(std::string why) {
  refusal_ = std::move(why);
  return false;
}

bool MatchReplayer::begin() {
  // A repeated call returns the first outcome and never starts the flow twice, even after a failed
  // start.
  if (begun_) return refusal_.empty();
  begun_ = true;
  if (!flow_.start(journal_)) {
    return refuse_("The saved match could not be rebuilt: it names a character this game does not know.");
  }
  if (flow_.digest() != journal_.start_digest) {
    return refuse_(format("The saved match could not be rebuilt: its board or its characters are not the ones "
                          "it was played with. %s",
                          CHANGED_SINCE));
  }
  return true;
}

bool MatchReplayer::play_next() {
  if (!begun_ && !begin()) return false;
  if (!refusal_.empty() || at_end()) return false;
  const JournalEntry& entry = journal_.entries[played_];
  const std::size_t number = played_ + 1;
  flow_.run_until_player();
  // As the fight screen does when it opens; the decision would deal the cards anyway.
  flow_.open_fight();
  // Read before the decision is made, since the decision itself may move the match into a later
  // round.
  const int round = flow_.state().round_number();
  if (const std::string reason = flow_.why_not(entry); !reason.empty()) {
    return refuse_(format("The saved match could not be rebuilt: decision %d of %d (%s, in round %d) cannot "
                          "be made (%s). %s",
                          static_cast<int>(number), static_cast<int>(journal_.entries.size()),
                          entry.describe().c_str(), round, reason.c_str(), CHANGED_SINCE));
  }
  // The result can be ignored: a refused decision writes no entry, so the size check below catches
  // it. With played_ at 2, number is 3 and the flow's journal must now hold 3 entries.
  flow_.decide(entry);
  // The flow wrote the decision down with the digest of the match it now stands in.
  if (flow_.journal().entries.size() != number || flow_.journal().entries.back().digest != entry.digest) {
    return refuse_(format("The saved match could not be rebuilt: after decision %d of %d (%s, in round %d) "
                          "the match is not the one that was saved. %s",
                          static_cast<int>(number), static_cast<int>(journal_.entries.size()),
                          entry.describe().c_str(), round, CHANGED_SINCE));
  }
  ++played_;
  return true;
}

std::string MatchReplayer::replay(MatchFlow& flow, const MatchJournal& journal) {
  MatchReplayer replayer(flow, journal);
  if (!replayer.begin()) return replayer.refusal();
  while (replayer.play_next()) {
  }
  return replayer.refusal();
}

}  // namespace quillon
