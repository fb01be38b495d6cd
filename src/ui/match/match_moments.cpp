/*
 * Hands out what is waiting one piece at a time, removing each as it is returned: a knock-out
 * ahead of the reveals, which leave in the order they came.
 */
#include "ui/match/match_moments.hpp"

namespace quillon {

std::optional<MatchMoments::Moment> MatchMoments::take_next() {
  if (knockout_) {
    Moment moment{knockout_, {}};
    knockout_.reset();
    return moment;
  }
  if (reveals_.empty()) return std::nullopt;
  Moment moment{std::nullopt, reveals_.front()};
  reveals_.pop_front();
  return moment;
}

const Character* MatchMoments::take_magnet_pull() {
  const Character* puller = puller_;
  puller_ = nullptr;
  return puller;
}

void MatchMoments::clear() {
  knockout_.reset();
  puller_ = nullptr;
}

}  // namespace quillon
