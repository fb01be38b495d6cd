/*
 * Writes a match journal as lines of text and reads such text back, refusing with a sentence for
 * the player what does not fit. The writer puts the header lines in a fixed order and one line per
 * decision after them; the reader walks the same order with a cursor over the split lines, so the
 * two must change together. Numbers and digests are taken only in the form the writer gives them.
 * The journal being read is built aside and moved into the result at the very end, so a refusal
 * comes without a journal.
 */
#include "core/journal/match_journal.hpp"

#include <charconv>
#include <utility>

#include "core/base/format.hpp"
#include "core/journal/match_digest.hpp"
#include "core/rules/game_config.hpp"

namespace quillon {

namespace {

constexpr std::size_t MAX_ID = 40;
constexpr std::size_t MOST_DECK_CARDS = 16;

// Lowercase letters, digits and underscores only, so an identifier cannot hold the blank that
// parts it from the next word on a seat or deck line.
bool is_id(std::string_view text) {
  if (text.empty() || text.size() > MAX_ID) return false;
  for (const char ch : text) {
    if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
  }
  return true;
}

// An account identifier as the stored files allow one: no line break, "]" or "=", and
// nothing unprintable.
bool is_account(std::string_view text) {
  if (text.empty() || text.size() > MatchJournal::MAX_ACCOUNT) return false;
  for (const char ch : text) {
    // Read as unsigned: where char is signed, bytes from 0x80 up, as in UTF-8 letters, would be
    // negative and fall under the 0x20 test.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7f || ch == ']' || ch == '=') return false;
  }
  return true;
}

// Checks the form and not the calendar: ten characters, dashes at positions 4 and 7, digits
// elsewhere.
bool is_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 4 || i == 7) continue;
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

std::optional<std::uint64_t> read_u64(std::string_view text) {
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  // A rest short of the end means trailing characters, as in "12a"; a number too large for 64 bits
  // comes back as an error and not wrapped around.
  if (error != std::errc() || rest != end) return std::nullopt;
  // Only the plain form: "007" would not be written back the same.
  if (std::to_string(value) != text) return std::nullopt;
  return value;
}

// The value after "word " on a header line, or nothing when the line is another one.
std::optional<std::string_view> value_of(std::string_view line, std::string_view word) {
  // The length is tested first, which keeps line[word.size()] in range. It asks for at least one
  // character after the blank, so "deck " with nothing behind it is not taken for a deck line.
  if (line.size() <= word.size() + 1 || line.substr(0, word.size()) != word || line[word.size()] != ' ') {
    return std::nullopt;
  }
  return line.substr(word.size() + 1);
}

std::string damaged(int line, const std::string& what) {
  return format("The saved match is damaged at line %d (%s).", line, what.c_str());
}

constexpr const char* CUT_SHORT = "The saved match is incomplete: it was cut off before its start was written.";

}  // namespace

int MatchJournal::player_seat() const {
  for (std::size_t i = 0; i < seats.size(); ++i) {
    if (seats[i].player) return static_cast<int>(i);
  }
  return -1;
}

std::string MatchJournal::header_text() const {
  std::string text;
  // Piece by piece: GCC 12 takes `"word " + value` for an overlapping copy.
  const auto line = [&text](std::string_view word, const std::string& value) {
    text += word;
    // An empty value leaves the word alone with no blank after it: a deck of no cards becomes
    // "deck", the form read() tests for separately.
    if (!value.empty()) {
      text += ' ';
      text += value;
    }
    text += '\n';
  };
  // FIRST_WORDS ends in the blank that read() compares; it is cut off here because the helper puts
  // one in itself.
  line(FIRST_WORDS.substr(0, FIRST_WORDS.size() - 1), std::to_string(FORMAT_VERSION));
  line("rules", std::to_string(rules_version));
  line("match", MatchDigest::text(match_key));
  line("account", account);
  line("seed", std::to_string(seed));
  if (!daily.empty()) line("daily", daily);
  for (const Seat& seat : seats) line("seat", seat.id + (seat.player ? " player" : " computer"));
  std::string cards;
  for (const std::string& card : deck_cards) {
    if (!cards.empty()) cards += ' ';
    cards += card;
  }
  line("deck", cards);
  line("start", MatchDigest::text(start_digest));
  return text;
}

std::string MatchJournal::to_text() const {
  std::string text = header_text();
  for (const JournalEntry& entry : entries) {
    text += entry.to_line();
    text += '\n';
  }
  return text;
}

MatchJournal::ReadResult MatchJournal::read(std::string_view text) {
  ReadResult result;
  if (text.size() > MAX_BYTES) {
    result.refusal = "The saved match is too large to be a match journal.";
    return result;
  }
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      // Written by a run that was cut off in the middle of the line.
      result.torn_tail = true;
      break;
    }
    // These views point into the caller's text, so whatever the journal keeps is copied into
    // strings further down.
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }

  std::size_t at = 0;
  const auto next = [&lines, &at]() -> std::optional<std::string_view> {
    if (at >= lines.size()) return std::nullopt;
    return lines[at++];
  };
  // The cursor already stands one past the line handed out last, which makes it that line's number
  // counted from 1.
  const auto line_number = [&at] { return static_cast<int>(at); };

  const std::optional<std::string_view> first = next();
  // A match also proves the line at least as long as FIRST_WORDS, so the substr() for the version
  // cannot throw.
  if (!first || first->substr(0, FIRST_WORDS.size()) != FIRST_WORDS) {
    result.refusal = first ? "The saved match is not a match journal this game can read." : CUT_SHORT;
    return result;
  }
  const std::optional<std::uint64_t> version = read_u64(first->substr(FIRST_WORDS.size()));
  if (!version) {
    result.refusal = "The saved match is not a match journal this game can read.";
    return result;
  }
  if (*version != static_cast<std::uint64_t>(FORMAT_VERSION)) {
    result.refusal = *version > static_cast<std::uint64_t>(FORMAT_VERSION)
                         ? "The saved match comes from a newer version of Quillon. Update the game to "
                           "continue it."
                         : "The saved match was written by an older version of Quillon and cannot be read.";
    return result;
  }

  MatchJournal journal;
  // The header, line by line in its fixed order.
  std::optional<std::string_view> line = next();
  if (!line) {
    result.refusal = CUT_SHORT;
    return result;
  }
  const auto rules = value_of(*line, "rules");
  const auto rules_version = rules ? read_u64(*rules) : std::nullopt;
  // The upper bound keeps the conversion to int in range.
  if (!rules_version || *rules_version > 1000000) {
    result.refusal = damaged(line_number(), "the rules' version");
    return result;
  }
  journal.rules_version = static_cast<int>(*rules_version);
  if (journal.rules_version != GameConfig::RULES_VERSION) {
    result.refusal = "The saved match was played under other rules and cannot be continued.";
    return result;
  }

  struct Field {
    std::string_view word;
    std::string what;
  };
  // Takes the next line and expects it to carry the wanted word. On failure the refusal is already
  // set, so the caller just returns the result: a missing line counts as cut short, a wrong one as
  // damaged.
  const auto field = [&](const Field& wanted) -> std::optional<std::string_view> {
    line = next();
    if (!line) {
      result.refusal = CUT_SHORT;
      return std::nullopt;
    }
    const auto value = value_of(*line, wanted.word);
    if (!value) result.refusal = damaged(line_number(), wanted.what);
    return value;
  };

  const auto key_text = field({"match", "the match's key"});
  if (!key_text) return result;
  const auto key = MatchDigest::parse(*key_text);
  if (!key) {
    result.refusal = damaged(line_number(), "the match's key");
    return result;
  }
  journal.match_key = *key;

  const auto account = field({"account", "the account"});
  if (!account) return result;
  if (!is_account(*account)) {
    result.refusal = damaged(line_number(), "the account");
    return result;
  }
  journal.account = std::string(*account);

  const auto seed_text = field({"seed", "the seed"});
  if (!seed_text) return result;
  const auto seed = read_u64(*seed_text);
  // With seed 0 each fight asks for a fresh shuffle (GameState::next_fight_seed), which playing
  // the match again could not repeat.
  if (!seed || *seed == 0) {
    result.refusal = damaged(line_number(), "the seed");
    return result;
  }
  journal.seed = *seed;

  // The one optional header line. When another line is found here it stays in `line`, unread, for
  // the seat loop.
  line = next();
  if (line) {
    if (const auto daily = value_of(*line, "daily")) {
      if (!is_date(*daily)) {
        result.refusal = damaged(line_number(), "the day of the daily board");
        return result;
      }
      journal.daily = std::string(*daily);
      line = next();
    }
  }
  while (line) {
    const auto seat = value_of(*line, "seat");
    if (!seat) break;
    const std::size_t blank = seat->find(' ');
    const std::string_view id = seat->substr(0, blank);
    // Without a blank, npos + 1 would wrap to 0 and make the whole value the second word too:
    // "seat player" would pass as a character called player, steered by the player.
    const std::string_view steered = blank == std::string_view::npos ? std::string_view() : seat->substr(blank + 1);
    if (!is_id(id) || (steered != "player" && steered != "computer") ||
        journal.seats.size() >= static_cast<std::size_t>(MOST_SEATS)) {
      result.refusal = damaged(line_number(), "a seat");
      return result;
    }
    journal.seats.push_back({std::string(id), steered == "player"});
    line = next();
  }
  if (!line) {
    result.refusal = CUT_SHORT;
    return result;
  }
  if (journal.seats.size() < 2) {
    result.refusal = damaged(line_number(), "a match needs at least two seats");
    return result;
  }
  if (*line != "deck") {
    const auto deck = value_of(*line, "deck");
    if (!deck) {
      result.refusal = damaged(line_number(), "the player's deck");
      return result;
    }
    std::string_view rest = *deck;
    while (true) {
      const std::size_t blank = rest.find(' ');
      const std::string_view card = rest.substr(0, blank);
      // Two blanks in a row, or one at the end, give an empty card, which is_id() refuses. The
      // count is tested before the card is added, so sixteen cards pass and a seventeenth is
      // refused.
      if (!is_id(card) || journal.deck_cards.size() >= MOST_DECK_CARDS) {
        result.refusal = damaged(line_number(), "the player's deck");
        return result;
      }
      journal.deck_cards.emplace_back(card);
      if (blank == std::string_view::npos) break;
      rest.remove_prefix(blank + 1);
    }
  }

  const auto start_text = field({"start", "the digest of the start"});
  if (!start_text) return result;
  const auto start = MatchDigest::parse(*start_text);
  if (!start) {
    result.refusal = damaged(line_number(), "the digest of the start");
    return result;
  }
  journal.start_digest = *start;

  for (line = next(); line; line = next()) {
    std::string problem;
    std::optional<JournalEntry> entry = JournalEntry::parse(*line, &problem);
    if (!entry) {
      // A last line that does not read was half written when the run ended.
      if (at == lines.size() && !result.torn_tail) {
        result.torn_tail = true;
        break;
      }
      // Reached when more lines follow the unreadable one, or when a fragment after it was already
      // dropped: a cut-off accounts for one lost line, not two.
      result.refusal = damaged(line_number(), problem);
      return result;
    }
    journal.entries.push_back(std::move(*entry));
  }
  result.journal = std::move(journal);
  return result;
}

}  // namespace quillon
