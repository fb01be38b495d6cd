#pragma once
// What the match screen has to show the player once the board is still: a knock-out by
// the player's character first, then each powerup it found in turn, and the magnet notice
// that comes before the fight a magnet pulled it into. Event handlers add to it while an
// operation runs; the frame update takes from it.

#include <deque>
#include <optional>
#include <string>

namespace quillon {

class Character;

class MatchMoments {
 public:
  struct Knockout {
    const Character* winner = nullptr;
    const Character* loser = nullptr;
  };
  struct Moment {
    std::optional<Knockout> knockout;
    // The card found, when the moment is a reveal.
    std::string reveal;
  };

  void add_knockout(const Character& winner, const Character& loser) { knockout_ = Knockout{&winner, &loser}; }
  void add_reveal(const std::string& card) { reveals_.push_back(card); }
  // The one who pulled the player's character, announced before the fight it starts.
  void add_magnet_pull(const Character& puller) { puller_ = &puller; }

  // The next knock-out or reveal, taken off the queue; nothing when none waits.
  std::optional<Moment> take_next();
  bool reveals_waiting() const { return !reveals_.empty(); }
  std::size_t reveal_count() const { return reveals_.size(); }
  const Character* magnet_puller() const { return puller_; }
  const Character* take_magnet_pull();
  void forget_magnet_pull() { puller_ = nullptr; }
  // The match is over: the end screen tells the rest.
  void clear();

 private:
  std::optional<Knockout> knockout_;
  std::deque<std::string> reveals_;
  const Character* puller_ = nullptr;
};

}  // namespace quillon
