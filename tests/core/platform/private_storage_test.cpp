#include "core/platform/private_storage.hpp"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(PrivateStorage, FilesLiveInTheNamedFolderAndNowhereBeforeOneIsNamed) {
  PrivateStorage::set_folder("");
  EXPECT_EQ(PrivateStorage::path_for("QUILLON.cfg"), "");
  const auto before = PrivateStorage::generation();
  PrivateStorage::set_folder("/data/user/quillon");
  EXPECT_EQ(PrivateStorage::path_for("QUILLON.cfg"), "/data/user/quillon/QUILLON.cfg");
  EXPECT_GT(PrivateStorage::generation(), before);
  PrivateStorage::set_folder("");
}

}  // namespace
}  // namespace quillon
