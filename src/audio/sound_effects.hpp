#pragma once
// The game's short sound effects, played over the music: a tap for every button press
// and the sounds of cards, blows, gold and a match's end, each asked for by name. Lives
// for the whole run above every screen and owns the player the sounds go through. The
// volume is the player's preference, and the music's mute silences the effects too.

#include <array>
#include <memory>

#include "core/base/scoped_connection.hpp"
#include "core/fight/combat.hpp"
#include "engine/node.hpp"

namespace quillon {

class EffectPlayer;

enum class SoundEffect {
  TAP,           // any button
  CARD_DEALT,    // a card dealt into a hand
  CARD_FLIPPED,  // a community card turned face up
  SWAP,          // cards thrown away and drawn again
  POWERUP,       // a powerup played in a fight
  HIT,           // a fight's loser loses health
  SHIELD_LOST,   // a fight's loser loses a shield
  KNOCK_OUT,     // a fight's loser is out
  GOLD,          // credits picked up on the board
  VICTORY,       // the match is won
  DEFEAT,        // the player's character is out
};

class SoundEffects : public Node {
 public:
  // In the order of SoundEffect.
  static constexpr std::array<const char*, 11> FILES{
      "assets/audio/effects/tap.ogg",         "assets/audio/effects/card_dealt.ogg",
      "assets/audio/effects/card_flipped.ogg", "assets/audio/effects/swap.ogg",
      "assets/audio/effects/powerup.ogg",     "assets/audio/effects/hit.ogg",
      "assets/audio/effects/shield_lost.ogg", "assets/audio/effects/knock_out.ogg",
      "assets/audio/effects/gold.ogg",        "assets/audio/effects/victory.ogg",
      "assets/audio/effects/defeat.ogg"};
  // The same effect asked for again this soon is dropped: played twice at once it would
  // only sound louder and rougher.
  static constexpr double REPEAT_GAP = 0.04;

  // The one service, created on the first call and attached at the end of the frame;
  // null before the application is up.
  static SoundEffects* instance();
  // Through the service when there is one; silent otherwise, while muted and at volume 0.
  static void play(SoundEffect effect);
  // The sound of the blow a fight's loser took; none when it took none.
  static void play_hit(Combat::Hit hit);

  // 0 to 1, stored at once.
  static double volume();
  static void set_volume(double value);
  // The music's mute.
  static bool muted();

  SoundEffects();
  ~SoundEffects() override;
  // Where the sounds go: the engine's mixer unless another player is put in its place.
  void set_output(std::unique_ptr<EffectPlayer> output);
  void start(SoundEffect effect);

 protected:
  void entered_tree() override;
  void exiting_tree() override;

 private:
  double now() const;

  std::unique_ptr<EffectPlayer> output_;
  std::array<double, FILES.size()> last_started_{};
  std::array<bool, FILES.size()> started_{};
  ScopedConnection taps_;
  bool loaded_ = false;
};

}  // namespace quillon
