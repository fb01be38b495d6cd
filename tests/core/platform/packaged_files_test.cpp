/*
 * Follows a packaged file that is expected before its bytes are there, from expect_later through
 * hurry to mark_arrived. Root, courier and arrivals are static state of PackagedFiles, so the test
 * sets them up first and puts them back at the end.
 */
#include "core/platform/packaged_files.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.hpp"

namespace quillon {
namespace {

// Files of the package whose bytes come after the start, as the web page's art does.
TEST(PackagedFiles, AFileArrivingLaterExistsFromTheStartIsHurriedOnceAskedAndIsAnnouncedOnArrival) {
  testing::TempFolder folder;
  PackagedFiles::set_root(folder.path().string());
  const std::string path = "assets/characters/alice/card.png";
  std::vector<std::string> hurried;
  std::vector<std::string> arrived;
  PackagedFiles::set_courier([&](const std::string& wanted) { hurried.push_back(wanted); });
  const ScopedConnection listening =
      PackagedFiles::arrived().connect_scoped([&](const std::string& which) { arrived.push_back(which); });

  EXPECT_FALSE(PackagedFiles::exists(path));
  PackagedFiles::expect_later(path);
  EXPECT_TRUE(PackagedFiles::exists(path)) << "what the page will fetch is part of the package";
  EXPECT_TRUE(PackagedFiles::is_arriving(path));
  EXPECT_FALSE(PackagedFiles::read_text(path)) << "but it cannot be read before it is here";
  PackagedFiles::hurry(path);
  // This path was never passed to expect_later, so the courier must not hear of it.
  PackagedFiles::hurry("assets/characters/alice/token.png");
  EXPECT_EQ(hurried, std::vector<std::string>{path}) << "only an arriving file is hurried";

  folder.write(path, "bytes");
  PackagedFiles::mark_arrived(path);
  // The second call finds nothing still arriving and must stay silent.
  PackagedFiles::mark_arrived(path);
  EXPECT_EQ(arrived, std::vector<std::string>{path}) << "announced once";
  EXPECT_FALSE(PackagedFiles::is_arriving(path));
  EXPECT_EQ(PackagedFiles::read_text(path), "bytes");

  // One that could not be fetched is announced too, and is missing from then on.
  const std::string lost = "assets/powerups/peek_card.png";
  PackagedFiles::expect_later(lost);
  // No file was written for this path, so once the wait is over exists() falls back to false.
  PackagedFiles::mark_arrived(lost);
  EXPECT_FALSE(PackagedFiles::exists(lost));
  EXPECT_EQ(arrived.back(), lost);

  // The courier refers to a local vector and would outlast it; the arrival listener is scoped and
  // disconnects itself.
  PackagedFiles::set_courier(nullptr);
  PackagedFiles::forget_arrivals();
  PackagedFiles::set_root("");
}

}  // namespace
}  // namespace quillon
