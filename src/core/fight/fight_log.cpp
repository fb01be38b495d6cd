#include "core/fight/fight_log.hpp"

#include <cassert>
#include <charconv>
#include <cstring>

#include "core/poker/card.hpp"

namespace quillon {

FightLog::Arg FightLog::Arg::card(int id) { return cards(std::span<const int>(&id, 1)); }

FightLog::Arg FightLog::Arg::cards(std::span<const int> ids) {
  Arg arg;
  arg.kind_ = Kind::CARDS;
  for (const int id : ids) arg.text_.push_back(static_cast<char>(Card::is_valid(id) ? id : Card::NONE));
  return arg;
}

void FightLog::Arg::write(std::string& out) const {
  switch (kind_) {
    case Kind::NUMBER: {
      char digits[16];
      const auto written = std::to_chars(digits, digits + sizeof digits, number_);
      out.append(digits, written.ptr);
      return;
    }
    case Kind::TEXT:
      out += text_;
      return;
    case Kind::CARDS: {
      // As Card::list_to_rich joins them: a space only after a card that wrote something.
      const std::size_t start = out.size();
      for (const char id : text_) {
        if (out.size() > start) out.push_back(' ');
        out += Card::rich_form(id);
      }
      return;
    }
  }
}

std::size_t FightLog::Arg::length_guess() const {
  return kind_ == Kind::CARDS ? 26 * text_.size() : kind_ == Kind::NUMBER ? 11 : text_.size();
}

FightLog::FightLog() {
  // A fight writes a score of lines or so; room for them at once spares the regrowing.
  entries_.reserve(32);
}

void FightLog::add(const char* pattern, std::initializer_list<Arg> args) {
  assert(args.size() <= MAX_ARGS);
  Entry& entry = entries_.emplace_back();
  entry.pattern = pattern;
  for (const Arg& arg : args) entry.args[entry.count++] = arg;
}

void FightLog::add_text(std::string line) {
  if (line.empty()) return;
  entries_.emplace_back().text = std::move(line);
}

const std::vector<std::string>& FightLog::lines() const {
  for (std::size_t next = written_.size(); next < entries_.size(); ++next) {
    const Entry& entry = entries_[next];
    if (entry.pattern == nullptr) {
      written_.push_back(entry.text);
      continue;
    }
    std::size_t guess = std::strlen(entry.pattern);
    for (std::size_t i = 0; i < entry.count; ++i) guess += entry.args[i].length_guess();
    std::string line;
    line.reserve(guess);
    std::size_t used = 0;
    for (const char* at = entry.pattern; *at != '\0'; ++at) {
      if (at[0] == '%' && (at[1] == 's' || at[1] == 'd') && used < entry.count) {
        entry.args[used++].write(line);
        ++at;
      } else if (at[0] == '%' && at[1] == '%') {
        line.push_back('%');
        ++at;
      } else {
        line.push_back(*at);
      }
    }
    assert(used == entry.count && !line.empty());
    written_.push_back(std::move(line));
  }
  return written_;
}

std::string FightLog::last_line() const {
  const std::vector<std::string>& all = lines();
  return all.empty() ? std::string() : all.back();
}

}  // namespace quillon
