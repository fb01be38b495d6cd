#pragma once
// The lines a fight writes, kept as their templates and arguments and written out only
// when first read: a fight played out to weigh up odds is never read and pays nothing for
// its lines, a fight in a match is read once. Owns copies of every argument, so a line
// reads the same whatever happened to its names since. Lines are never empty.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

class FightLog {
 public:
  // One argument of a line's template: a number for its next %d, a text or one or more
  // cards in rich form (Card::list_to_rich) for its next %s.
  class Arg {
   public:
    Arg(int number) : kind_(Kind::NUMBER), number_(number) {}  // NOLINT: a template's %d
    Arg(std::string_view text) : kind_(Kind::TEXT), text_(text) {}  // NOLINT: a template's %s
    Arg(const std::string& text) : kind_(Kind::TEXT), text_(text) {}  // NOLINT
    Arg(const char* text) : kind_(Kind::TEXT), text_(text) {}  // NOLINT
    Arg() = default;
    static Arg card(int id);
    static Arg cards(std::span<const int> ids);

    void write(std::string& out) const;
    std::size_t length_guess() const;

   private:
    enum class Kind { NUMBER, TEXT, CARDS };

    Kind kind_ = Kind::TEXT;
    int number_ = 0;
    // The text, or for cards their ids, one byte each.
    std::string text_;
  };

  FightLog();

  // A line from a template of literal text, %s and %d, one argument for each in order,
  // and %% for a percent sign, as printf reads them.
  void add(const char* pattern, std::initializer_list<Arg> args = {});
  // A line already written out; an empty one is dropped.
  void add_text(std::string line);

  const std::vector<std::string>& lines() const;
  // The last line; empty when there is none.
  std::string last_line() const;

 private:
  static constexpr std::size_t MAX_ARGS = 4;
  struct Entry {
    const char* pattern = nullptr;
    std::array<Arg, MAX_ARGS> args{};
    std::size_t count = 0;
    std::string text;  // when pattern is null
  };

  std::vector<Entry> entries_;
  // The lines written out so far, in order; the rest of the entries wait.
  mutable std::vector<std::string> written_;
};

}  // namespace quillon
