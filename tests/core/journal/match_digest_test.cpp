/*
 * Checks the digest that stands for the state of a match, and its text form. Two matches built
 * separately from the same names, seed and picture must agree. Small changes are then made one
 * after another, and each must give a digest not seen before.
 */
#include "core/journal/match_digest.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/base/rng.hpp"
#include "core/match/game_state.hpp"
#include "core/match/game_state_harness.hpp"
#include "support/match_setup.hpp"

namespace quillon::testing {
namespace {

// Both matches are laid out from this picture, so the board gives their digests no reason to
// differ.
constexpr const char* FIELD = R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  0  .  .  .  1
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)";

class MatchDigestTest : public MatchTest {};

TEST_F(MatchDigestTest, TheSameMatchGivesTheSameDigestAndAnyChangeAnother) {
  start({"plain", "other"}, FIELD, true, 99);
  GameState twin_state;
  twin_state.set_computer_chooser(computer_play());
  ASSERT_TRUE(roster_.load_into(twin_state));
  ASSERT_TRUE(twin_state.start_match(seats({"plain", "other"}, true), 99));
  MatchSetup(twin_state).install_picture(FIELD);
  EXPECT_EQ(MatchDigest::of(state), MatchDigest::of(twin_state));

  std::set<std::uint64_t> seen{MatchDigest::of(state)};
  Character& me = at(0);
  const auto changed = [&seen, this](const char* what) {
    // The set keeps every earlier digest, so a change that leads back to an older value fails too,
    // not just one that leaves the latest unchanged.
    EXPECT_TRUE(seen.insert(MatchDigest::of(state)).second) << what;
  };
  MatchSetup::set_hand(me, {"sprint"});
  changed("a card in hand");
  MatchSetup::set_shields(me, 1);
  changed("a shield");
  MatchSetup::set_credits_found(at(1), 3);
  changed("credits found");
  tile({0, 0}).ability = TileAbility::LOOT;
  changed("an ability");
  ASSERT_TRUE(state.move_active_to({0, 0}));
  changed("a move");
  Rng computer(5);
  const std::uint64_t with_computer = MatchDigest::of(state, &computer);
  // A single draw moves the generator on, and that alone must change the digest while the match
  // stays the same.
  computer.randf();
  EXPECT_NE(MatchDigest::of(state, &computer), with_computer) << "the computer's generator";
}

TEST(MatchDigest, ItsTextIsSixteenLowercaseDigitsAndNothingElseReads) {
  EXPECT_EQ(MatchDigest::text(0x00ab), "00000000000000ab");
  EXPECT_EQ(MatchDigest::parse("00000000000000ab"), 0xabu);
  EXPECT_EQ(MatchDigest::parse(MatchDigest::text(~0ULL)), ~0ULL);
  // The last text is sixteen characters long with its leading space, so checking the length alone
  // would let it through.
  for (const char* bad : {"", "ab", "00000000000000AB", "00000000000000ag", "000000000000000ab", " 0000000000000ab"}) {
    EXPECT_FALSE(MatchDigest::parse(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace quillon::testing
