#include "ai/live_match.hpp"

#include <algorithm>
#include <utility>

#include "core/base/rng.hpp"
#include "core/journal/match_digest.hpp"
#include "core/match/no_rewards.hpp"
#include "core/rules/character.hpp"
#include "core/rules/roster.hpp"

namespace quillon {

namespace {

LiveMatch::Made refused(std::string why) { return {nullptr, std::move(why)}; }

}  // namespace

LiveMatch::LiveMatch(const Options& options) : options_(options) {
  rewards_ = std::make_unique<JournalRewards>(options.rewards != nullptr ? *options.rewards : NoRewards::shared());
  state_ = std::make_unique<GameState>(*rewards_);
  if (options.roster != nullptr) state_->use_roster(*options.roster);
  // Seeded again from the match's seed when the match starts.
  computer_ = std::make_unique<AIPlayer>(1);
  flow_ = std::make_unique<MatchFlow>(*state_, *computer_);
  if (!options.account.empty()) store_.emplace(options.account);
}

LiveMatch::~LiveMatch() { connections_.clear(); }

LiveMatch::Made LiveMatch::start(const Options& options, const Setup& setup) {
  std::unique_ptr<LiveMatch> match(new LiveMatch(options));
  MatchJournal header;
  header.account = options.account;
  header.match_key = Rng::fresh_seed();
  header.seed = setup.seed;
  header.daily = setup.daily;
  for (const auto& seat : setup.seats) header.seats.push_back({seat.id, !seat.is_ai});
  // Asked once and kept: a replay must deal the deck the match began with.
  const bool has_player = std::any_of(setup.seats.begin(), setup.seats.end(),
                                      [](const GameState::Selection& seat) { return !seat.is_ai; });
  if (has_player) header.deck_cards = match->rewards_->live().unlocked_community_cards();
  match->rewards_->use_deck(header.deck_cards);
  match->rewards_->set_match_key(MatchDigest::text(header.match_key));
  if (options.before_start) options.before_start(*match->state_);
  if (!match->flow_->start(header)) return refused("The match could not start.");
  match->keep_journal();
  return {std::move(match), {}};
}

LiveMatch::Made LiveMatch::resume(const Options& options) {
  JournalStore store(options.account);
  const JournalStore::Loaded loaded = store.load();
  if (loaded.status == JournalStore::Status::NONE) return {};
  if (loaded.status == JournalStore::Status::REFUSED) return refused(loaded.refusal);
  return rebuild_(options, *loaded.journal, &store);
}

LiveMatch::Made LiveMatch::rebuild(const Options& options, const MatchJournal& journal) {
  return rebuild_(options, journal, nullptr);
}

LiveMatch::Made LiveMatch::rebuild_(const Options& options, const MatchJournal& journal,
                                    const JournalStore* read_from) {
  if (journal.account != options.account) return refused("The saved match belongs to another account.");
  std::unique_ptr<LiveMatch> match(new LiveMatch(options));
  // The store that read the journal knows whether the file can simply be appended to.
  if (read_from != nullptr && match->store_) match->store_ = *read_from;
  match->rewards_->use_deck(journal.deck_cards);
  match->rewards_->set_match_key(MatchDigest::text(journal.match_key));
  match->rewards_->set_replaying(true);
  if (std::string refusal = MatchReplayer::replay(*match->flow_, journal); !refusal.empty()) {
    return refused(std::move(refusal));
  }
  match->rewards_->set_replaying(false);
  match->finish_rebuilt();
  return {std::move(match), {}};
}

bool LiveMatch::finish_rebuilt() {
  if (!state_->finished()) {
    keep_journal();
    return true;
  }
  // The run that played the last decision ended before it could file the match away. The
  // credits are offered once more; a match banked already keeps nothing more.
  const auto player = std::find_if(state_->characters().begin(), state_->characters().end(),
                                   [](const Character& c) { return !c.is_ai(); });
  if (player != state_->characters().end() && player->credits_found() > 0) {
    rewards_->bank_credits(player->credits_found());
  }
  if (!store_) return true;
  return store_->save(flow_->journal()) && store_->finish();
}

LiveMatch::Made LiveMatch::watch(const MatchJournal& journal, const Roster* roster) {
  Options options;
  options.roster = roster;
  // A watched replay stores nothing and tells the account nothing.
  std::unique_ptr<LiveMatch> match(new LiveMatch(options));
  match->rewards_->use_deck(journal.deck_cards);
  match->rewards_->set_replaying(true);
  match->watched_ = std::make_unique<MatchJournal>(journal);
  match->replayer_ = std::make_unique<MatchReplayer>(*match->flow_, *match->watched_);
  if (!match->replayer_->begin()) return refused(match->replayer_->refusal());
  return {std::move(match), {}};
}

bool LiveMatch::discard(const std::string& account) { return JournalStore(account).discard(); }

void LiveMatch::keep_journal() {
  if (!store_) return;
  // Written whole unless it was read whole, so a line a crash left half written is gone
  // before more follow.
  store_->save(flow_->journal());
  connections_.push_back(
      flow_->journal_changed.connect_scoped([this](const MatchJournal& journal) { store_->save(journal); }));
  connections_.push_back(flow_->match_over.connect_scoped([this] { store_->finish(); }));
}

LiveMatch::Made LiveMatch::undo_move() {
  if (std::string reason = flow_->why_not_undo_move(); !reason.empty()) return refused(std::move(reason));
  Made rebuilt = rebuild(options_, flow_->journal_without_last_move());
  if (rebuilt.match) {
    // The rebuilt match owns the journal from now on; this one must not write it again.
    connections_.clear();
    store_.reset();
  }
  return rebuilt;
}

void LiveMatch::abandon() {
  connections_.clear();
  if (store_) store_->discard();
  store_.reset();
}

}  // namespace quillon
