/*
 * Tells what walking a route would do by walking it on a rehearsal copy of the match and listening
 * to the events that copy raises. The listeners are connected before the move, because events fire
 * synchronously inside move_active_to; afterwards the copy's end state is compared with the
 * untouched match. Effects are appended as they occur, some having their sentence rewritten when a
 * later event tells more, and the first engagement that involves the walker becomes the fight.
 */
#include "core/match/route_preview.hpp"

#include "core/base/format.hpp"
#include "core/fight/combat.hpp"
#include "core/match/game_state.hpp"
#include "core/rules/character.hpp"
#include "core/rules/tile_abilities.hpp"

namespace quillon {

namespace {

using Kind = RoutePreview::Effect::Kind;

// The opponent's ring is tested first; as the ring is in one place at most, the two ring cases
// cannot both hold. Only a count of exactly 1 drops the plural, so 0 reads "0 shields".
std::string fight_sentence(const RoutePreview::Fight& fight) {
  const Character& them = *fight.opponent;
  const std::string numbers = format("%d health, %d shield%s, attack %d", fight.health, fight.shields,
                                     fight.shields == 1 ? "" : "s", fight.attack);
  if (fight.opponent_has_ring) {
    return format("You must fight %s for the ring here — %s", them.display_name().c_str(), numbers.c_str());
  }
  if (fight.mover_has_ring) {
    return format("You must fight %s here, carrying the ring — %s", them.display_name().c_str(),
                  numbers.c_str());
  }
  return format("You must fight %s here — %s", them.display_name().c_str(), numbers.c_str());
}

}  // namespace

RoutePreview RoutePreview::rehearse(const GameState& match, const std::vector<HexCoord>& route) {
  RoutePreview preview;
  const Character* mover = match.active_character();
  if (mover == nullptr || route.empty()) return preview;

  // The copy has characters of its own, so walker and mover are different objects for the same
  // seat. The listeners compare addresses with walker, never with mover.
  GameState copy(match, GameState::Rehearsal{});
  const Character* walker = copy.active_character();
  if (walker == nullptr) return preview;

  // What the walker had when each step began: a hit is told by what it took.
  int shields_on_arrival = walker->shields();
  // Negative means no step has been taken yet; 0 is a real reading, when the route costs all the
  // movement.
  double left_after_paying = -1.0;
  bool teleported = false;
  const auto add = [&preview](Kind kind, HexCoord tile, std::string sentence) {
    preview.effects_.push_back({kind, tile, std::move(sentence)});
  };

  copy.character_moved.connect([&](const Character& c, HexCoord, HexCoord) {
    if (&c != walker) return;
    // The whole route is paid before the first step.
    if (left_after_paying < 0.0) left_after_paying = copy.movement_left();
    // Refreshed at every step, so that a burn is measured against this tile's arrival and not the
    // start of the walk.
    shields_on_arrival = c.shields();
  });
  copy.ability_triggered.connect([&](const Character& c, const std::string& name, HexCoord at) {
    // The copy draws from the same generators as the match, so abilities met after a teleport
    // would give away where it lands.
    if (&c != walker || teleported) return;
    const std::optional<TileAbility> ability = TileAbilities::parse(name);
    if (!ability) return;
    switch (*ability) {
      case TileAbility::QUICKSAND:
        add(Kind::QUICKSAND, at, "Quicksand stops you here — you lose your next turn");
        break;
      case TileAbility::TELEPORT:
        teleported = true;
        add(Kind::TELEPORT, at, "A teleport here sends you to a tile drawn at random — your walk ends there");
        break;
      case TileAbility::BOOST:
        add(Kind::BOOST, at, "A boost here shoves you onward for free — as far as the way lies open");
        break;
      case TileAbility::MAGNET:
        // Named once the pull is known.
        add(Kind::MAGNET, at, "A magnet here finds nobody to drag in");
        break;
      case TileAbility::GOLD_MINE:
        add(Kind::GOLD_MINE, at, "A gold mine here — you draw a powerup");
        break;
      case TileAbility::LOOT:
        add(Kind::LOOT, at, format("Loot here — you pick up %d credit(s)", GameConfig::LOOT_CREDITS));
        break;
      case TileAbility::RING:
        add(Kind::RING, at, "The ring lies here — you take it, and it weighs on your attack");
        break;
    }
  });
  copy.powerup_drawn.connect([&](const Character& c, const std::string& card) {
    // An empty card means nothing was drawn, and the gold mine's sentence, added just before, is
    // replaced. A full hand is named first, even if the deck is empty too.
    if (&c != walker || !card.empty() || preview.effects_.empty()) return;
    preview.effects_.back().sentence =
        static_cast<int>(c.hand().size()) >= GameConfig::POWERUP_HAND_LIMIT
            ? "A gold mine here — but your hand is full, so you draw nothing"
            : "A gold mine here — but your deck is empty, so you draw nothing";
  });
  copy.loot_collected.connect([&](const Character& c, int amount, HexCoord) {
    if (&c != walker || preview.effects_.empty() || preview.effects_.back().kind != Kind::LOOT) return;
    preview.effects_.back().sentence = format("Loot here — you pick up %d credit(s)", amount);
  });
  copy.magnet_pulled.connect([&](const Character& puller, const Character& victim, HexCoord, HexCoord) {
    if (&puller != walker || preview.effects_.empty()) return;
    // Overwrites the latest effect without checking its kind, so the pull must be raised before
    // anything else is added after the magnet.
    preview.effects_.back().sentence =
        format("A magnet here drags %s to you — a fight you cannot decline", victim.display_name().c_str());
  });
  copy.blaze_burned.connect([&](const Character& c, HexCoord at, bool fatal) {
    if (&c != walker) return;
    const char* cost = fatal                                  ? "it takes you out of the match"
                       : c.shields() < shields_on_arrival ? "you lose a shield"
                                                              : "you lose a point of health";
    add(Kind::FIRE, at, format("A fire trail burns you here — %s", cost));
  });
  copy.engagement_started.connect([&](const Character& attacker, const Character& defender) {
    // Only the first engagement is kept, and only if the walker is on one side of it.
    if (teleported || preview.fight_ || (&attacker != walker && &defender != walker)) return;
    const Character& them = &attacker == walker ? defender : attacker;
    const Combat::Allowances given =
        Combat::allowances(attacker, defender, copy.board().get_tile(defender.coord()));
    Fight fight;
    // Points into the match's own list, found by player_index, because the copy's characters are
    // gone when this function returns.
    fight.opponent = &match.characters()[static_cast<std::size_t>(them.player_index())];
    fight.opponent_has_ring = them.has_ring();
    fight.mover_has_ring = walker->has_ring();
    fight.health = them.health();
    fight.shields = them.shields();
    fight.attack = them.attack_stat();
    // Allowances come out by attacker and defender; here they are turned to the walker's side, who
    // may be either.
    fight.mine = &attacker == walker ? given.attacker : given.defender;
    fight.theirs = &attacker == walker ? given.defender : given.attacker;
    fight.sentence = fight_sentence(fight);
    fight.mover_attacks = &attacker == walker;
    fight.given = given;
    if (const HexTile* tile = copy.board().get_tile(defender.coord())) fight.defender_tile = *tile;
    // Both sides are captured as they stand when the engagement starts, in objects the preview
    // owns, so they outlast the copy.
    fight.mover_then = std::make_shared<const Character>(walker->stand_in());
    fight.opponent_then = std::make_shared<const Character>(them.stand_in());
    preview.fight_ = std::move(fight);
  });

  // All the listeners run within this call. A walk cut short still returns true; a refused one
  // gives back an empty preview.
  preview.walkable_ = copy.move_active_to(route.back(), route);
  if (!preview.walkable_) return {};

  preview.knocks_out_ = !walker->is_alive();
  // mover still shows the state before the walk, so a rise, say from 0 to 1, is due to the walk.
  preview.costs_next_turn_ = walker->held_turns() > mover->held_turns();
  // With 3 left after paying and 0 at the end, something on the way took the rest. A route that
  // used up everything reads 0 after paying and does not count as cut short.
  preview.ends_turn_early_ = preview.knocks_out_ || (copy.movement_left() <= 0.0 && left_after_paying > 0.0);
  preview.end_ = teleported ? NOWHERE : walker->coord();
  // Asked of the copy after the walk, about the tile where the walker really stopped, which may
  // not be the route's last.
  if (!teleported && walker->is_alive() && copy.shelters(walker->coord())) {
    add(Kind::SANCTUARY, walker->coord(), "A sanctuary here — no fight starts while you stand on it");
  }
  return preview;
}

// Effects come in the order they were added, with the fight last.
std::vector<std::string> RoutePreview::sentences() const {
  std::vector<std::string> all;
  all.reserve(effects_.size() + 1);
  for (const Effect& effect : effects_) all.push_back(effect.sentence);
  if (fight_) all.push_back(fight_->sentence);
  return all;
}

}  // namespace quillon
