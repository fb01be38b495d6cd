/*
 * Stores a fight's lines as small records and turns them into text when somebody asks. The add
 * functions pass their arguments through keep_(), which packs text and card ids into one shared
 * buffer; lines() later takes the entries not yet written, fills each template through write_()
 * and keeps the result. The buffer is only appended to, so the offsets in older records stay
 * valid. One string is written per entry, in order, so the size of written_ is also the index of
 * the next entry to write.
 */
#include "core/fight/fight_log.hpp"

#include <cassert>
#include <charconv>
#include <cstring>

#include "core/poker/card.hpp"

namespace quillon {

FightLog::Arg FightLog::Arg::card(int id) {
  Arg arg;
  arg.kind_ = Kind::CARD;
  arg.number_ = id;
  return arg;
}

FightLog::Arg FightLog::Arg::cards(std::span<const int> ids) {
  Arg arg;
  arg.kind_ = Kind::CARDS;
  arg.cards_ = ids;
  return arg;
}

FightLog::FightLog() {
  // A fight writes a score of lines or so; room for them at once spares the regrowing.
  entries_.reserve(24);
  buffer_.reserve(256);
}

FightLog::Kept FightLog::keep_(const Arg& arg) {
  Kept kept;
  kept.kind = arg.kind_;
  switch (arg.kind_) {
    case Arg::Kind::NUMBER:
    case Arg::Kind::CARD:
      // Stored as unsigned bits and cast back to int in write_(), so a negative number comes out
      // unchanged.
      kept.at = static_cast<std::uint32_t>(arg.number_);
      break;
    case Arg::Kind::TEXT:
      kept.at = static_cast<std::uint32_t>(buffer_.size());
      kept.length = static_cast<std::uint32_t>(arg.text_.size());
      buffer_ += arg.text_;
      break;
    case Arg::Kind::CARDS:
      kept.at = static_cast<std::uint32_t>(buffer_.size());
      kept.length = static_cast<std::uint32_t>(arg.cards_.size());
      // One byte for each card. write_() reads it back as a signed char, so ids from -128 to 127
      // survive the trip, negative ones included.
      for (const int id : arg.cards_) buffer_.push_back(static_cast<char>(id));
      break;
  }
  return kept;
}

void FightLog::write_(const Kept& arg, std::string& out) const {
  switch (arg.kind) {
    case Arg::Kind::NUMBER: {
      char digits[16];
      const auto written =
          std::to_chars(digits, digits + sizeof digits, static_cast<int>(arg.at));
      out.append(digits, written.ptr);
      return;
    }
    case Arg::Kind::CARD:
      out += Card::rich_form(static_cast<int>(arg.at));
      return;
    case Arg::Kind::TEXT:
      out.append(buffer_, arg.at, arg.length);
      return;
    case Arg::Kind::CARDS: {
      // As Card::list_to_rich joins them: a space only after a card that wrote something.
      const std::size_t start = out.size();
      for (std::uint32_t i = 0; i < arg.length; ++i) {
        if (out.size() > start) out.push_back(' ');
        out += Card::rich_form(static_cast<signed char>(buffer_[arg.at + i]));
      }
      return;
    }
  }
}

void FightLog::add(const char* pattern, std::initializer_list<Arg> args) {
  // The arguments go into a fixed array inside the entry, so a template can't take more than
  // MAX_ARGS.
  assert(args.size() <= MAX_ARGS);
  Entry entry;
  entry.pattern = pattern;
  for (const Arg& arg : args) entry.args[entry.count++] = keep_(arg);
  entries_.push_back(entry);
}

void FightLog::add_text(std::string_view line) {
  if (line.empty()) return;
  Entry entry;
  // The pattern stays null, which makes lines() copy this text whole; a percent sign in it is
  // never taken for a placeholder.
  entry.args[0] = keep_(Arg(line));
  entry.count = 1;
  entries_.push_back(entry);
}

// Const to its callers, though it extends the mutable cache. Lines added after a call are written
// by the next one, which may move the strings, so don't hold on to a reference to a single line
// across it.
const std::vector<std::string>& FightLog::lines() const {
  for (std::size_t next = written_.size(); next < entries_.size(); ++next) {
    const Entry& entry = entries_[next];
    std::string line;
    if (entry.pattern == nullptr) {
      write_(entry.args[0], line);
      written_.push_back(std::move(line));
      continue;
    }
    std::size_t guess = std::strlen(entry.pattern);
    for (std::size_t i = 0; i < entry.count; ++i) {
      const Kept& arg = entry.args[i];
      // Only a size to reserve, so a wrong guess costs time and not correctness. "%s draws %d"
      // with a five-letter name gives 11 + 5 + 26 = 42.
      guess += arg.kind == Arg::Kind::CARDS ? 26 * arg.length : arg.kind == Arg::Kind::TEXT ? arg.length : 26;
    }
    line.reserve(guess);
    std::size_t used = 0;
    for (const char* at = entry.pattern; *at != '\0';) {
      const char* percent = std::strchr(at, '%');
      if (percent == nullptr) {
        line.append(at);
        break;
      }
      line.append(at, static_cast<std::size_t>(percent - at));
      // The argument's own kind decides how it is written, so %s and %d are interchangeable here.
      // At a percent sign that ends the template, percent[1] is the closing null and the last
      // branch keeps the sign.
      if ((percent[1] == 's' || percent[1] == 'd') && used < entry.count) {
        write_(entry.args[used++], line);
        at = percent + 2;
      } else if (percent[1] == '%') {
        line.push_back('%');
        at = percent + 2;
      } else {
        line.push_back('%');
        at = percent + 1;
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
