#pragma once
// The lines a fight writes, kept as their templates and arguments and written out only
// when first read: a fight played out to weigh up odds is never read and pays nothing for
// its lines, a fight in a match is read once. Owns copies of every argument (in one
// buffer of its own), so a line reads the same whatever happened to its names since.
// Lines are never empty.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

class FightLog {
 public:
  // One argument of a line's template: a number for its next %d, a text or one or more
  // cards in rich form (Card::list_to_rich) for its next %s. It only refers to what it
  // is given, for the length of the add() that copies it.
  class Arg {
   public:
    Arg(int number) : kind_(Kind::NUMBER), number_(number) {}           // NOLINT: a %d
    Arg(std::string_view text) : kind_(Kind::TEXT), text_(text) {}      // NOLINT: a %s
    Arg(const std::string& text) : kind_(Kind::TEXT), text_(text) {}    // NOLINT: a %s
    Arg(const char* text) : kind_(Kind::TEXT), text_(text) {}           // NOLINT: a %s
    static Arg card(int id);
    static Arg cards(std::span<const int> ids);

   private:
    friend class FightLog;
    enum class Kind : std::uint8_t { NUMBER, TEXT, CARD, CARDS };
    Arg() = default;

    Kind kind_ = Kind::TEXT;
    int number_ = 0;  // the number, or the one card
    std::string_view text_;
    std::span<const int> cards_;
  };

  FightLog();

  // A line from a template of literal text, %s and %d, one argument for each in order,
  // and %% for a percent sign, as printf reads them. The template must outlive the log
  // (a literal).
  void add(const char* pattern, std::initializer_list<Arg> args = {});
  // A line already written out; an empty one is dropped.
  void add_text(std::string_view line);

  const std::vector<std::string>& lines() const;
  // The last line; empty when there is none.
  std::string last_line() const;

 private:
  static constexpr std::size_t MAX_ARGS = 4;
  // An argument kept: a number, or a stretch of the buffer (text, or card ids a byte each).
  struct Kept {
    Arg::Kind kind = Arg::Kind::TEXT;
    std::uint32_t at = 0;  // the number, or where the stretch starts
    std::uint32_t length = 0;
  };
  struct Entry {
    const char* pattern = nullptr;  // null: the line is kept whole, in args[0]
    Kept args[MAX_ARGS];
    std::uint8_t count = 0;
  };

  Kept keep_(const Arg& arg);
  void write_(const Kept& arg, std::string& out) const;

  std::vector<Entry> entries_;
  std::string buffer_;
  // The lines written out so far, in order; the rest of the entries wait.
  mutable std::vector<std::string> written_;
};

}  // namespace quillon
