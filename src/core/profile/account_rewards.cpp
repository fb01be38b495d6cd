/*
 * Wraps each achievement hook in a before-and-after comparison of the earned record, and passes
 * each banking result through one function that notes it. The notes pile up in the object until
 * the match's summary reads them. keep_as_one runs the end of the match inside a single
 * ProgressChange and, once the commit is known, corrects the notes that did not hold.
 */
#include "core/profile/account_rewards.hpp"

#include <array>

#include "core/profile/achievements.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/powerup_unlocks.hpp"
#include "core/profile/progress_change.hpp"

namespace quillon {

// An achievement already earned before the hook is skipped, so only a change from unearned to
// earned adds an entry. When one hook earns several, they are appended in the order of
// DEFINITIONS.
template <typename Hook>
void AccountRewards::noting_awards(Hook&& hook) {
  // Asked of the stored record rather than of award's result, as a hook may award several.
  std::array<bool, Achievements::DEFINITIONS.size()> before{};
  for (std::size_t i = 0; i < before.size(); ++i) {
    before[i] = Achievements::is_earned(std::string(Achievements::DEFINITIONS[i].key));
  }
  hook();
  for (std::size_t i = 0; i < before.size(); ++i) {
    const auto& entry = Achievements::DEFINITIONS[i];
    if (before[i] || !Achievements::is_earned(std::string(entry.key))) continue;
    Earned earned;
    earned.key = std::string(entry.key);
    earned.reward_credits = entry.reward_credits;
    if (entry.reward_credits > 0) {
      // Asked after the hook has run, and only for achievements with a reward; for the others
      // reward_paid stays false and the reason empty.
      earned.reward_paid = CreditWallet::can_earn();
      earned.withheld_reason = CreditWallet::cannot_earn_reason();
    }
    earned_.push_back(std::move(earned));
  }
}

std::vector<std::string> AccountRewards::unlocked_community_cards() {
  return PowerupUnlocks::unlocked_ids();
}

void AccountRewards::match_started(const std::string& character_id) {
  noting_awards([&] { Achievements::on_match_started(character_id); });
}

void AccountRewards::combat_won(const Character& winner) {
  noting_awards([&] { Achievements::on_combat_won(&winner); });
}

void AccountRewards::ring_taken() {
  noting_awards([] { Achievements::on_ring_taken(); });
}

void AccountRewards::match_ended(const Character& character) {
  noting_awards([&] { Achievements::on_match_ended(character); });
}

void AccountRewards::match_won(const Character& winner) {
  noting_awards([&] { Achievements::on_match_won(&winner); });
}

int AccountRewards::bank_credits(int amount) { return noting_banking(amount, CreditWallet::bank(amount)); }

int AccountRewards::bank_match_credits(const std::string& match_key, int amount) {
  return noting_banking(amount, CreditWallet::bank_match(match_key, amount));
}

// Each call overwrites the last outcome, so the accessors describe the latest banking only. With
// 30 offered and 0 banked, the reason is fetched; with anything above 0 it is cleared.
int AccountRewards::noting_banking(int offered, int banked) {
  banking_done_ = true;
  credits_offered_ = offered;
  credits_banked_ = banked;
  not_banked_reason_ = banked > 0 ? std::string() : CreditWallet::cannot_earn_reason();
  return banked;
}

std::string AccountRewards::cannot_bank_reason() { return CreditWallet::cannot_earn_reason(); }

void AccountRewards::keep_as_one(const std::function<void()>& end_of_match) {
  // Marks where this block's achievements begin. With 2 noted before and 3 added inside, a failed
  // commit cuts the list from 5 back to 2 and leaves the earlier ones alone.
  const std::size_t noted = earned_.size();
  // Must be open before the callback runs, so that the changes made by the hooks join it and are
  // not committed one by one.
  ProgressChange change;
  end_of_match();
  const ProgressChange::Outcome outcome = change.commit();
  // The summary tells only what was kept: achievements whose record did not stay are
  // dropped from it, and credits whose save failed are not counted as banked.
  if (outcome != ProgressChange::Outcome::STORED) earned_.resize(noted);
  // Narrower than the test above: the credits are taken back only when nothing at all was stored.
  // If none were banked, the reason already noted stays.
  if (outcome == ProgressChange::Outcome::NOTHING_STORED && credits_banked_ > 0) {
    credits_banked_ = 0;
    not_banked_reason_ = "The wallet could not be saved.";
  }
}

}  // namespace quillon
