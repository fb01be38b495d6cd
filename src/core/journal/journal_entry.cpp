/*
 * Turns one recorded decision of a match into a line of text and back. The factories fill in the
 * fields their kind uses, decision_text() writes the kind's word followed by those fields, and
 * to_line() appends the digest. parse() goes the other way: it splits off the digest, looks up the
 * word, checks the arguments for that kind, and finally writes the entry again to compare it with
 * what it read. The word table and the answer pairs serve both directions, so writing and reading
 * can't drift apart there.
 */
#include "core/journal/journal_entry.hpp"

#include <array>
#include <charconv>
#include <utility>

#include "core/base/format.hpp"
#include "core/journal/match_digest.hpp"

namespace quillon {

namespace {

using Kind = JournalEntry::Kind;

// Looked up by kind when writing and by word when reading.
struct KindWord {
  Kind kind;
  std::string_view word;
};

// These words are the stored form, so changing one makes lines already written with it unreadable.
// Each must be unique and free of spaces, since the first match wins and lines are split at
// spaces. A kind without a row is written as "?", which parse() refuses.
constexpr std::array<KindWord, 18> WORDS{{
    {Kind::MOVE, "move"},
    {Kind::BOARD_CARD, "card"},
    {Kind::ENGAGE, "engage"},
    {Kind::DISCARD, "discard"},
    {Kind::SWITCH_TWIN, "switch"},
    {Kind::DROP_RING, "drop-ring"},
    {Kind::END_TURN, "end"},
    {Kind::REFUSAL, "refuse"},
    {Kind::RING, "ring"},
    {Kind::DRAW, "draw"},
    {Kind::FIGHT_CARD, "play"},
    {Kind::HAND_SWAP, "hand-swap"},
    {Kind::ROOTED, "rooted"},
    {Kind::PICKPOCKET, "pickpocket"},
    {Kind::CALL, "call"},
    {Kind::FOLD, "fold"},
    {Kind::AUTO, "auto"},
    {Kind::LEAVE_FIGHT, "leave"},
}};

std::string_view word_of(Kind kind) {
  for (const auto& entry : WORDS) {
    if (entry.kind == kind) return entry.word;
  }
  return "?";
}

std::optional<Kind> kind_of(std::string_view word) {
  for (const auto& entry : WORDS) {
    if (entry.word == word) return entry.kind;
  }
  return std::nullopt;
}

// The two answers of each yes-or-no kind, yes first.
std::pair<std::string_view, std::string_view> answers_of(Kind kind) {
  switch (kind) {
    case Kind::REFUSAL: return {"yes", "no"};
    case Kind::RING: return {"give", "keep"};
    case Kind::HAND_SWAP: return {"take", "keep"};
    // Other kinds have no answers; the callers ask only for the three above.
    default: return {"", ""};
  }
}

// Written without a space, as in "3,-2", because a space would split it into two words when read.
// HexCoord::to_string() has one and can't be used here.
std::string coord_text(HexCoord coord) {
  std::string text = std::to_string(coord.q);
  text += ',';
  text += std::to_string(coord.r);
  return text;
}

// Appended piece by piece: GCC 12 takes `" " + piece` for an overlapping copy.
void add_word(std::string& text, const std::string& word) {
  text += ' ';
  text += word;
}

// The words are views into the given text and live no longer than it does. Two spaces in a row
// give an empty word, while a single trailing space gives none; parse() catches that one when it
// compares the rewritten text.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find(' ', at);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    words.push_back(text.substr(at, stop - at));
    at = stop + 1;
    if (end == std::string_view::npos) break;
  }
  return words;
}

bool read_int(std::string_view text, int& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  // The whole text must be the number, so "12x" fails, as does a value too large for an int. The
  // output may already have been changed when this returns false.
  return error == std::errc() && rest == end;
}

bool read_coord(std::string_view text, HexCoord& coord) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  // Only the first comma splits, so in "1,2,3" the second part is "2,3" and fails as a number.
  if (!read_int(text.substr(0, comma), coord.q) || !read_int(text.substr(comma + 1), coord.r)) return false;
  return coord.q >= -JournalEntry::MAX_COORD && coord.q <= JournalEntry::MAX_COORD &&
         coord.r >= -JournalEntry::MAX_COORD && coord.r <= JournalEntry::MAX_COORD;
}

// The narrow alphabet keeps spaces and equals signs out of card ids, so an id can't break the line
// into the wrong parts.
bool is_card_id(std::string_view text) {
  if (text.empty() || text.size() > JournalEntry::MAX_CARD_ID) return false;
  for (const char ch : text) {
    if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
  }
  return true;
}

// Lets parse() record the reason and give up in one statement. The caller may pass null when it
// doesn't want the reason.
std::optional<JournalEntry> refuse(std::string* problem, std::string text) {
  if (problem != nullptr) *problem = std::move(text);
  return std::nullopt;
}

}  // namespace

// An empty route means that only the target is recorded. Like the other factories, this one checks
// no limits and leaves the digest for the caller to set before the line is written.
JournalEntry JournalEntry::move(HexCoord target, std::vector<HexCoord> route) {
  JournalEntry entry;
  entry.kind = Kind::MOVE;
  entry.target = target;
  entry.route = std::move(route);
  return entry;
}

JournalEntry JournalEntry::board_card(std::string card) {
  JournalEntry entry;
  entry.kind = Kind::BOARD_CARD;
  entry.card = std::move(card);
  return entry;
}

JournalEntry JournalEntry::engage(HexCoord target) {
  JournalEntry entry;
  entry.kind = Kind::ENGAGE;
  entry.target = target;
  return entry;
}

JournalEntry JournalEntry::discard(std::string card) {
  JournalEntry entry;
  entry.kind = Kind::DISCARD;
  entry.card = std::move(card);
  return entry;
}

// For the kinds written as a bare word, such as END_TURN or FOLD.
JournalEntry JournalEntry::plain(Kind kind) {
  JournalEntry entry;
  entry.kind = kind;
  return entry;
}

// Yes selects the first word of the kind's pair. For REFUSAL it means that the fight is refused,
// and for RING that the ring is given.
JournalEntry JournalEntry::answer(Kind kind, bool yes) {
  JournalEntry entry;
  entry.kind = kind;
  entry.yes = yes;
  return entry;
}

// No positions means that nothing is swapped, which is a decision of its own and is recorded as
// such.
JournalEntry JournalEntry::draw(std::vector<int> positions) {
  JournalEntry entry;
  entry.kind = Kind::DRAW;
  entry.positions = std::move(positions);
  return entry;
}

JournalEntry JournalEntry::fight_card(std::string card) {
  JournalEntry entry;
  entry.kind = Kind::FIGHT_CARD;
  entry.card = std::move(card);
  return entry;
}

// For ROOTED and PICKPOCKET, the two kinds that carry a number.
JournalEntry JournalEntry::choice(Kind kind, int index) {
  JournalEntry entry;
  entry.kind = kind;
  entry.index = index;
  return entry;
}

// Engaging, refusing a fight and answering about the ring count as outside the fight. A new kind
// falls to the default, so one that belongs inside a fight must be added to this list.
bool JournalEntry::is_fight_decision() const {
  switch (kind) {
    case Kind::DRAW:
    case Kind::FIGHT_CARD:
    case Kind::HAND_SWAP:
    case Kind::ROOTED:
    case Kind::PICKPOCKET:
    case Kind::CALL:
    case Kind::FOLD:
    case Kind::AUTO:
    case Kind::LEAVE_FIGHT:
      return true;
    default:
      return false;
  }
}

// The single accepted spelling of a decision; parse() compares against it, so a change here also
// changes what can be read. A move to (2, 0) by way of (1, 0) and (2, 0) becomes "move 2,0 via 1,0
// 2,0".
std::string JournalEntry::decision_text() const {
  std::string text(word_of(kind));
  switch (kind) {
    case Kind::MOVE:
      add_word(text, coord_text(target));
      if (!route.empty()) {
        text += " via";
        for (const HexCoord step : route) add_word(text, coord_text(step));
      }
      break;
    case Kind::ENGAGE:
      add_word(text, coord_text(target));
      break;
    case Kind::BOARD_CARD:
    case Kind::DISCARD:
    case Kind::FIGHT_CARD:
      add_word(text, card);
      break;
    case Kind::REFUSAL:
    case Kind::RING:
    case Kind::HAND_SWAP: {
      const auto [yes_word, no_word] = answers_of(kind);
      text += " ";
      text += yes ? yes_word : no_word;
      break;
    }
    case Kind::DRAW:
      // The dash marks an empty draw, so that a bare "draw" can be refused as cut short.
      if (positions.empty()) text += " -";
      for (const int position : positions) add_word(text, std::to_string(position));
      break;
    case Kind::ROOTED:
    case Kind::PICKPOCKET:
      add_word(text, std::to_string(index));
      break;
    case Kind::SWITCH_TWIN:
    case Kind::DROP_RING:
    case Kind::END_TURN:
    case Kind::CALL:
    case Kind::FOLD:
    case Kind::AUTO:
    case Kind::LEAVE_FIGHT:
      break;
  }
  return text;
}

std::string JournalEntry::to_line() const {
  std::string line = decision_text();
  line += " = ";
  line += MatchDigest::text(digest);
  return line;
}

// On failure the result is empty and the reason goes to problem, if given; on success problem is
// left untouched.
std::optional<JournalEntry> JournalEntry::parse(std::string_view line, std::string* problem) {
  // Checked first, so an overlong line costs no further work.
  if (line.size() > MAX_LINE) return refuse(problem, "the line is too long");
  // The digest follows the last separator, and the 3 added below skips its three characters.
  const std::size_t equals = line.rfind(" = ");
  if (equals == std::string_view::npos) return refuse(problem, "the digest is missing");
  const std::optional<std::uint64_t> digest = MatchDigest::parse(line.substr(equals + 3));
  if (!digest) return refuse(problem, "the digest cannot be read");
  const std::vector<std::string_view> words = words_of(line.substr(0, equals));
  // Nothing before the separator gives no words at all, while a leading space gives an empty first
  // word.
  if (words.empty() || words.front().empty()) return refuse(problem, "the decision is missing");
  const std::optional<Kind> kind = kind_of(words.front());
  // An unknown word is cut to 20 characters to keep the message short.
  if (!kind) return refuse(problem, "unknown decision '" + std::string(words.front().substr(0, 20)) + "'");

  JournalEntry entry;
  entry.kind = *kind;
  entry.digest = *digest;
  const std::size_t args = words.size() - 1;
  // Does no bounds check, so every condition below must test the argument count before it asks for
  // an argument.
  const auto arg = [&words](std::size_t i) { return words[i + 1]; };
  switch (*kind) {
    case Kind::MOVE: {
      if (args < 1 || !read_coord(arg(0), entry.target)) return refuse(problem, "a move needs its tile");
      if (args == 1) break;
      // The count covers the target, "via" and the steps, so two steps make four arguments.
      if (arg(1) != "via" || args < 4) return refuse(problem, "a route needs at least two tiles after 'via'");
      // The subtraction can't wrap, because at least four arguments are present here.
      if (args - 2 > MAX_ROUTE) return refuse(problem, "the route is too long");
      for (std::size_t i = 2; i < args; ++i) {
        HexCoord step;
        if (!read_coord(arg(i), step)) return refuse(problem, "a tile of the route cannot be read");
        entry.route.push_back(step);
      }
      break;
    }
    case Kind::ENGAGE:
      if (args != 1 || !read_coord(arg(0), entry.target)) return refuse(problem, "an engage needs its tile");
      break;
    case Kind::BOARD_CARD:
    case Kind::DISCARD:
    case Kind::FIGHT_CARD:
      if (args != 1 || !is_card_id(arg(0))) return refuse(problem, "a card decision needs one card id");
      entry.card = std::string(arg(0));
      break;
    case Kind::REFUSAL:
    case Kind::RING:
    case Kind::HAND_SWAP: {
      const auto [yes_word, no_word] = answers_of(*kind);
      if (args != 1 || (arg(0) != yes_word && arg(0) != no_word)) {
        return refuse(problem, format("an answer is '%s' or '%s'", std::string(yes_word).c_str(),
                                      std::string(no_word).c_str()));
      }
      // Anything but the two words was refused above, so a mismatch here can only be the no word.
      entry.yes = arg(0) == yes_word;
      break;
    }
    case Kind::DRAW:
      // The dash stands only by itself; next to positions it would fail as a number below.
      if (args == 1 && arg(0) == "-") break;
      if (args == 0 || args > MAX_POSITIONS) return refuse(problem, "a draw names its positions, or '-'");
      for (std::size_t i = 0; i < args; ++i) {
        int position = 0;
        // Positions count from zero, so MAX_POSITIONS itself is already out of range.
        if (!read_int(arg(i), position) || position < 0 || position >= static_cast<int>(MAX_POSITIONS)) {
          return refuse(problem, "a swapped position cannot be read");
        }
        entry.positions.push_back(position);
      }
      break;
    case Kind::ROOTED:
    case Kind::PICKPOCKET:
      // Uses the same range as a hole position; a negative number is refused, so a choice left
      // open can't be recorded as one.
      if (args != 1 || !read_int(arg(0), entry.index) || entry.index < 0 ||
          entry.index >= static_cast<int>(MAX_POSITIONS)) {
        return refuse(problem, "a choice needs its number");
      }
      break;
    case Kind::SWITCH_TWIN:
    case Kind::DROP_RING:
    case Kind::END_TURN:
    case Kind::CALL:
    case Kind::FOLD:
    case Kind::AUTO:
    case Kind::LEAVE_FIGHT:
      if (args != 0) return refuse(problem, "this decision takes nothing more");
      break;
  }
  // Only the one way of writing each decision is read, so a journal reads back unchanged.
  if (entry.decision_text() != line.substr(0, equals)) return refuse(problem, "the decision is not written plainly");
  // Spellings that parse but differ from the written form have been turned away by now: "draw 01"
  // reads as position 1 but would be written "draw 1".
  return entry;
}

// Gives a noun phrase to set into a longer sentence, never read back by parse(). Tiles appear here
// in the spaced form with brackets, not in the journal's form.
std::string JournalEntry::describe() const {
  switch (kind) {
    case Kind::MOVE: return "the move to " + target.to_string();
    case Kind::BOARD_CARD: return "the board card " + card;
    case Kind::ENGAGE: return "the engage to " + target.to_string();
    case Kind::DISCARD: return "the discard of " + card;
    case Kind::SWITCH_TWIN: return "the switch of twins";
    case Kind::DROP_RING: return "the dropping of the ring";
    case Kind::END_TURN: return "the end of a turn";
    // Yes means that the refusal was made, so no is the acceptance.
    case Kind::REFUSAL: return yes ? "the refusal of a fight" : "the acceptance of a fight";
    case Kind::RING: return yes ? "the handing over of the ring" : "the keeping of the ring";
    case Kind::DRAW: return "a draw in a fight";
    case Kind::FIGHT_CARD: return "the fight card " + card;
    case Kind::HAND_SWAP: return yes ? "the taking of a hand" : "the keeping of a hand";
    case Kind::ROOTED: return "a rooted choice";
    case Kind::PICKPOCKET: return "a pickpocket choice";
    case Kind::CALL: return "a call in a fight";
    case Kind::FOLD: return "a fold";
    case Kind::AUTO: return "an automatic fight";
    case Kind::LEAVE_FIGHT: return "the end of a fight";
  }
  return "a decision";
}

}  // namespace quillon
