/*
 * Exercises the powerup catalogue, which reads its texts, card owners and file order from a
 * packaged JSON document and looks up card images beside it. The catalogue and the packaged root
 * are static state shared by the whole process, so each test points the root at its own folder and
 * drops the cache before its first lookup.
 */
#include "core/rules/powerup_data.hpp"

#include <gtest/gtest.h>

#include "core/platform/packaged_files.hpp"
#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"

namespace quillon {
namespace {

// Each test gets its own packaged folder and a catalogue read afresh from it.
class PowerupDataTest : public ::testing::Test {
 protected:
  // The cache is dropped last, so the next lookup reads the new file under the new root.
  void use_document(const std::string& json) {
    folder_.write("data/characters.json", json);
    PackagedFiles::set_root(folder_.path().string());
    PowerupData::forget_cache();
  }
  // Runs before folder_ is destroyed, so later tests find neither a root that is gone nor entries
  // cached from it.
  void TearDown() override {
    PackagedFiles::set_root("");
    PowerupData::forget_cache();
  }
  testing::TempFolder folder_;
};

TEST_F(PowerupDataTest, NamesTextsAndFileOrder) {
  use_document(R"({"characters": [], "powerups": {
      "sprint": {"name": "Sprint", "text": "Run"},
      "ford": {"text": "Wade"}}})");
  EXPECT_EQ(PowerupData::display_name("sprint"), "Sprint");
  // Without a name in the file, one is made from the id, with spaces for underscores and a capital
  // on each word.
  EXPECT_EQ(PowerupData::display_name("ford"), "Ford");
  EXPECT_EQ(PowerupData::display_name("keep_your_chin_up"), "Keep Your Chin Up");
  EXPECT_EQ(PowerupData::info("ford")->text, "Wade");
  EXPECT_EQ(PowerupData::info("nothing"), std::nullopt);
  EXPECT_EQ(PowerupData::all_ids(), (std::vector<std::string>{"sprint", "ford"}));
}

TEST_F(PowerupDataTest, OwnershipNamesTheLaterOfTwoOwners) {
  use_document(R"({"characters": [
      {"id": "a", "name": "Ann Long", "short_name": "Ann", "signature": "peek"},
      {"id": "b", "name": "Bea Long", "signature": "peek"},
      {"id": "c", "signature": "wild"}]})");
  EXPECT_EQ(PowerupData::ownership_note("peek"), "Bea Long's signature card");
  // Character c has no name, so nothing stands before the possessive.
  EXPECT_EQ(PowerupData::ownership_note("wild"), "'s signature card");
  EXPECT_EQ(PowerupData::ownership_note("sprint"), "Comes with the characters who carry it");
}

TEST_F(PowerupDataTest, CardArtPrefersTheFullCardAndWarnsOncePerMissingImage) {
  use_document(R"({"characters": []})");
  folder_.write("assets/powerups/both.png", "png");
  folder_.write("assets/powerups/both_card.png", "png");
  folder_.write("assets/powerups/small.png", "png");
  testing::LogCapture capture;
  EXPECT_EQ(PowerupData::card_art("both"), "assets/powerups/both_card.png");
  EXPECT_EQ(PowerupData::card_art("small"), "assets/powerups/small.png");
  EXPECT_EQ(PowerupData::art("small"), "assets/powerups/small.png");
  // Six failed lookups through two methods share one warning, and the missing full card of 'small'
  // adds none.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PowerupData::card_art("neither"), std::nullopt);
    EXPECT_EQ(PowerupData::art("neither"), std::nullopt);
  }
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[WARN ] No powerup art for 'neither'"}));
}

TEST_F(PowerupDataTest, AnUnreadableDocumentIsTriedOnce) {
  // Set up by hand because use_document would write the file that has to be absent here.
  PackagedFiles::set_root(folder_.path().string());
  PowerupData::forget_cache();
  testing::LogCapture capture;
  EXPECT_EQ(PowerupData::display_name("money_grab"), "Money Grab");
  EXPECT_EQ(PowerupData::ownership_note("money_grab"), "Comes with the characters who carry it");
  EXPECT_TRUE(PowerupData::all_ids().empty());
  // Three lookups log one error, so a failed read is remembered until the cache is dropped.
  EXPECT_EQ(capture.count("[ERROR] Cannot open data/characters.json for powerup data"), 1);

  use_document("{not json");
  capture.clear();
  EXPECT_EQ(PowerupData::info("wild"), std::nullopt);
  EXPECT_EQ(PowerupData::info("wild"), std::nullopt);
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[ERROR] Powerup data did not parse"}));
}

}  // namespace
}  // namespace quillon
