#pragma once
// Rebuilds a match from its journal, headless and without pauses: it starts the match from
// the journal's header and makes each decision in turn through the same MatchFlow the
// match screen uses, after the computer's part that comes before it, so a replay takes
// exactly the steps live play took. Every digest is checked on the way; at the first
// difference it stops and says plainly where and why, so a different match is never
// passed off as the one that was saved. It stops right after the journal's last decision,
// wherever that leaves the match (in the middle of a fight, with a question open).

#include <cstddef>
#include <string>

#include "core/journal/match_journal.hpp"

namespace quillon {

class MatchFlow;

class MatchReplayer {
 public:
  // The flow must be fresh (never started); the journal must outlive the replayer.
  MatchReplayer(MatchFlow& flow, const MatchJournal& journal);

  // Starts the match from the header; false, with refusal() said, when it cannot start or
  // does not begin as the saved one did.
  bool begin();
  // Plays the computer's part up to the next decision, then the decision, and checks its
  // digest. False at the end of the journal and on a difference (refusal() then says why).
  bool play_next();
  bool at_end() const { return played_ >= journal_.entries.size(); }
  std::size_t decisions_played() const { return played_; }
  // Empty while everything matched.
  const std::string& refusal() const { return refusal_; }

  // begin() and every decision; the refusal, empty when the whole journal matched.
  static std::string replay(MatchFlow& flow, const MatchJournal& journal);

 private:
  bool refuse_(std::string why);

  MatchFlow& flow_;
  const MatchJournal& journal_;
  std::size_t played_ = 0;
  bool begun_ = false;
  std::string refusal_;
};

}  // namespace quillon
