#pragma once
// The questions the match asks the player in the middle of a turn: whether to play Right
// of Refusal against an attacker, whether to hand the ring over before a fight, whether
// to drop the ring. Each is a confirm panel laid over the screen; the answer comes back as
// a signal, and the match waits while any question is open.

#include "core/base/signal.hpp"

namespace quillon {

class Character;
class Node;
class SceneTree;

class MatchPrompts {
 public:
  explicit MatchPrompts(Node& host) : host_(host) {}

  // `held` is how many Right of Refusal cards the defender holds.
  void ask_refusal(const Character& attacker, int held);
  // `attacking`: the holder started the fight, so the ring leaves it no strength at all.
  void ask_ring(const Character& opponent, bool attacking);
  void ask_drop_ring();

  bool any_open() const { return open_ > 0; }

  Signal<bool> refusal_answered;  // true: refuse the fight
  Signal<bool> ring_answered;     // true: hand the ring over
  Signal<> ring_dropped;

 private:
  Node& host_;
  int open_ = 0;
};

}  // namespace quillon
