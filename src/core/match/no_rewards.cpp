/*
 * Builds the shared do-nothing rewards on first use and words why nothing is banked.
 */
#include "core/match/no_rewards.hpp"

namespace quillon {

NoRewards& NoRewards::shared() {
  static NoRewards instance;
  return instance;
}

std::string NoRewards::cannot_bank_reason() { return "No account keeps the credits of this match."; }

}  // namespace quillon
