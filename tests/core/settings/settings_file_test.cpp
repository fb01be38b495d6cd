/*
 * Covers the settings format from memory to disk and back: sections of key=value pairs are set,
 * written as text, parsed, then saved and loaded as files. Saving adds a seal in comment lines,
 * which lets a later load tell a damaged file from a whole one while a plain parse still reads it.
 * Failures come back as values: false from a setter, an error with a line number from parse, a
 * status from load, and a nonzero code from save.
 */
#include "core/settings/settings_file.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.hpp"

namespace quillon {
namespace {

using testing::TempFolder;

TEST(SettingsFile, WritesSectionsAndKeysInOrderWithNoBlanksAroundTheEqualsSign) {
  SettingsFile file;
  ASSERT_TRUE(file.set_value("player", "music_volume", 0.7));
  ASSERT_TRUE(file.set_value("player", "hints_enabled", true));
  ASSERT_TRUE(file.set_value("guest-1700000000-0042", "balance", 12));
  // Setting a key again replaces its value in place, so music_volume keeps its position ahead of
  // hints_enabled.
  ASSERT_TRUE(file.set_value("player", "music_volume", 0.5));
  EXPECT_EQ(file.to_text(),
            "[player]\n"
            "music_volume=0.5\n"
            "hints_enabled=true\n"
            "\n"
            "[guest-1700000000-0042]\n"
            "balance=12\n");
}

TEST(SettingsFile, AWrittenFileParsesBackToTheSameContents) {
  SettingsFile file;
  // Each of these could be misread if written bare: as a section header, a comment, trimmed blanks
  // or an escape. The last is UTF-8 text beyond ASCII.
  const std::vector<std::string> names = {"powerup:money_grab",
                                          "[starts with a bracket",
                                          "; looks like a comment",
                                          "# hash",
                                          " spaced key ",
                                          "quote\"and\\backslash",
                                          "caf\xC3\xA9"};
  for (const auto& name : names) {
    // The same string serves as section, key and value, so each place it can be written is tried.
    ASSERT_TRUE(file.set_value(name, name, SettingsValue(name))) << name;
  }
  file.set_value("meta", "meta:characters_played", SettingsValue::string_list({"alice", "x=y"}));
  SettingsFile back;
  ASSERT_FALSE(back.parse(file.to_text()).has_value()) << file.to_text();
  EXPECT_EQ(back.sections(), file.sections());
  for (const auto& name : names)
    EXPECT_EQ(back.get_value(name, name, 0), SettingsValue(name)) << name;
  EXPECT_EQ(back.get_value("meta", "meta:characters_played", 0).as_string_list(),
            (std::vector<std::string>{"alice", "x=y"}));
  // Equal text also proves that the order of sections and keys survived, which the single lookups
  // do not show.
  EXPECT_EQ(back.to_text(), file.to_text());
}

TEST(SettingsFile, RefusesNamesThatCannotBeWrittenAndChangesNothing) {
  SettingsFile file;
  // A bracket would end a section header, an equals sign would end a key, and a line break would
  // split either. One rule covers both kinds of name, so "a=b" is refused as a section too.
  const std::vector<std::string> bad = {"", "a]b", "a=b", "a\nb", "a\rb", "]"};
  for (const auto& name : bad) {
    EXPECT_FALSE(SettingsFile::is_valid_name(name));
    EXPECT_FALSE(file.set_value(name, "key", 1));
    EXPECT_FALSE(file.set_value("section", name, 1));
  }
  EXPECT_FALSE(file.set_value("section", "key", std::numeric_limits<double>::infinity()));
  // No refused call may leave an empty section behind, not even the last one, whose names were
  // fine and only its value was not.
  EXPECT_TRUE(file.empty());
  EXPECT_EQ(file.to_text(), "");
}

TEST(SettingsFile, ReturnsTheCallersDefaultForWhatIsMissing) {
  SettingsFile file;
  file.set_value("a", "x", 1);
  EXPECT_EQ(file.get_value("a", "x", 5), SettingsValue(1));
  EXPECT_EQ(file.get_value("a", "y", 5), SettingsValue(5));
  EXPECT_EQ(file.get_value("b", "x", "d"), SettingsValue("d"));
  // The result tells whether there was something to erase, hence false the second time.
  EXPECT_TRUE(file.erase_key("a", "x"));
  EXPECT_FALSE(file.erase_key("a", "x"));
  // Erasing the last key does not remove its section; that takes erase_section.
  EXPECT_TRUE(file.has_section("a"));
  EXPECT_FALSE(file.has_key("a", "x"));
  EXPECT_TRUE(file.erase_section("a"));
  EXPECT_FALSE(file.has_section("a"));
}

TEST(SettingsFile, ReadsHandEditedFilesAndReportsTheFirstBadLine) {
  SettingsFile file;
  // Things an editor may leave behind are accepted: a byte order mark, CRLF line ends, blanks
  // around a value and a section opened twice. The two [player] parts merge, so the later
  // hints_enabled=true wins over false, and the section is listed once, at its first place.
  const auto fine = file.parse(
      "\xEF\xBB\xBF; a comment\r\n"
      "\n"
      "[player]\r\n"
      "music_volume= 0.25 \r\n"
      "hints_enabled=false\n"
      "[other]\n"
      "[player]\n"
      "hints_enabled=true\n");
  ASSERT_FALSE(fine.has_value()) << fine->problem;
  EXPECT_DOUBLE_EQ(file.get_value("player", "music_volume", 0).as_real(), 0.25);
  EXPECT_TRUE(file.get_value("player", "hints_enabled", false).as_bool());
  EXPECT_EQ(file.sections(), (std::vector<std::string>{"player", "other"}));

  struct Case {
    const char* text;
    int line;
  };
  const std::vector<Case> broken = {
      {"key=1\n", 1},
      {"[a]\nnot a pair\n", 2},
      {"[a]\n=1\n", 2},
      {"[a]\nx=unquoted\n", 2},
      {"[a]\nx=\"open\n\"\n", 2},
      {"[a]b]\n", 1},
      {"[]\n", 1},
      {"[a]\nx=1\n[b\n", 3},
      {"[a]\nx=1\nodd]key=2\n", 3},
  };
  for (const auto& c : broken) {
    SettingsFile target;
    target.set_value("kept", "k", 1);
    const auto error = target.parse(c.text);
    ASSERT_TRUE(error.has_value()) << c.text;
    EXPECT_EQ(error->line, c.line) << c.text;
    EXPECT_TRUE(target.has_key("kept", "k")) << "a failed parse must leave the contents alone";
  }
}

TEST(SettingsFile, LoadTellsAMissingFileFromAnUnreadableOne) {
  TempFolder folder;
  SettingsFile file;
  EXPECT_EQ(file.load(folder.file("none.cfg")).status, SettingsFile::LoadStatus::MISSING);

  // The bad value is on the third line, after a good pair; the good pair must not be kept on its
  // own.
  const auto garbled = file.load(folder.write("bad.cfg", "[a]\nx=1\ny=?\n"));
  EXPECT_EQ(garbled.status, SettingsFile::LoadStatus::UNREADABLE);
  EXPECT_EQ(garbled.error_code, EILSEQ);
  EXPECT_EQ(garbled.line, 3);
  EXPECT_TRUE(file.empty());

  // A directory exists at the path, so it must be reported as unreadable and not as missing.
  std::filesystem::create_directories(folder.file("folder.cfg"));
  const auto directory = file.load(folder.file("folder.cfg"));
  EXPECT_EQ(directory.status, SettingsFile::LoadStatus::UNREADABLE);
  EXPECT_EQ(directory.error_code, EISDIR);

  const auto good = file.load(folder.write("good.cfg", "[a]\nx=1\n"));
  EXPECT_EQ(good.status, SettingsFile::LoadStatus::LOADED);
  EXPECT_EQ(file.get_value("a", "x", 0), SettingsValue(1));
}

TEST(SettingsFile, SaveReplacesTheOldFileWholeAndLeavesNoTemporaryBehind) {
  TempFolder folder;
  // The nested folder does not exist yet, so the first save has to create it; the second then
  // replaces an existing file.
  const std::string path = folder.file("nested/QUILLON.cfg");
  SettingsFile file;
  file.set_value("player", "music_volume", 0.3);
  ASSERT_EQ(file.save(path), 0);
  file.set_value("player", "music_muted", true);
  ASSERT_EQ(file.save(path), 0);

  SettingsFile back;
  ASSERT_EQ(back.load(path).status, SettingsFile::LoadStatus::LOADED);
  EXPECT_EQ(back.to_text(), file.to_text());
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_EQ(std::filesystem::directory_iterator(folder.file("nested"))->path().filename(),
            "QUILLON.cfg");
}

TEST(SettingsFile, ASavedFileIsSealedSoThatEveryCutAndEveryChangedByteIsTold) {
  TempFolder folder;
  SettingsFile file;
  file.set_value("g-1", "balance", 500);
  file.set_value("g-1", "pending:alice", -20);
  const std::string path = folder.file("QUILLON_WALLET.cfg");
  ASSERT_EQ(file.save(path), 0);
  std::ifstream in(path, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The seal is computed over the text alone, so saving the same contents gives the same bytes
  // again.
  EXPECT_EQ(whole, SettingsFile::seal(file.to_text()));

  // A reader that knows nothing of the seal sees the same contents: both lines are comments.
  SettingsFile unaware;
  ASSERT_FALSE(unaware.parse(whole).has_value());
  EXPECT_EQ(unaware.to_text(), file.to_text());

  SettingsFile back;
  const auto loaded = back.load(path);
  EXPECT_EQ(loaded.status, SettingsFile::LoadStatus::LOADED);
  EXPECT_TRUE(loaded.sealed);
  EXPECT_EQ(back.to_text(), file.to_text());

  // Cut to nothing it cannot tell by itself (the store asks the last good copy).
  const auto empty = back.load(folder.write("QUILLON_WALLET.cfg", ""));
  EXPECT_EQ(empty.status, SettingsFile::LoadStatus::LOADED);
  EXPECT_FALSE(empty.sealed);
  // Length 0 was handled above; this tries each remaining cut, from a single byte to one byte
  // short of the whole.
  for (std::size_t length = 1; length < whole.size(); ++length) {
    const auto cut = back.load(folder.write("QUILLON_WALLET.cfg", whole.substr(0, length)));
    EXPECT_EQ(cut.status, SettingsFile::LoadStatus::UNREADABLE) << length;
    EXPECT_TRUE(cut.damaged) << length;
    EXPECT_EQ(cut.problem, "cut short") << length;
    EXPECT_TRUE(back.empty()) << length;
  }
  for (std::size_t at = 0; at < whole.size(); ++at) {
    std::string changed = whole;
    // A byte that is already '7' becomes '8', so the file really differs at each position. The
    // loop also runs over the bytes of the seal itself.
    changed[at] = changed[at] == '7' ? '8' : '7';
    const auto result = back.load(folder.write("QUILLON_WALLET.cfg", changed));
    EXPECT_TRUE(result.damaged) << "byte " << at << ": " << changed;
    EXPECT_EQ(result.error_code, EILSEQ) << at;
  }
}

TEST(SettingsFile, AFailedSaveLeavesTheOldFileAsItWas) {
  TempFolder folder;
  const std::string path = folder.write("QUILLON.cfg", "[player]\nmusic_volume=0.3\n");
  // A folder where the temporary file would go makes the write fail before the rename.
  std::filesystem::create_directories(path + ".tmp/blocker");
  SettingsFile file;
  file.set_value("player", "music_volume", 0.9);
  EXPECT_NE(file.save(path), 0);
  SettingsFile back;
  ASSERT_EQ(back.load(path).status, SettingsFile::LoadStatus::LOADED);
  EXPECT_DOUBLE_EQ(back.get_value("player", "music_volume", 0).as_real(), 0.3);
  // An empty path is reported as a failed save.
  EXPECT_NE(SettingsFile().save(""), 0);
}

}  // namespace
}  // namespace quillon
