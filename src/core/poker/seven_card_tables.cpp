#include "core/poker/seven_card_tables.hpp"

#include <algorithm>
#include <cassert>
#include <mutex>
#include <utility>
#include <vector>

namespace quillon {

std::atomic<bool> SevenCardTables::built_{false};
int SevenCardTables::class_count_ = 0;
constinit std::array<std::uint16_t, std::size_t{1} << SevenCardTables::ROW_BITS>
    SevenCardTables::displacement_{};
constinit std::array<std::uint16_t, SevenCardTables::SLOTS> SevenCardTables::classes_{};
constinit std::array<std::int32_t, SevenCardTables::MAX_CLASSES> SevenCardTables::class_scores_{};
constinit std::array<std::int32_t, HandTables::LANE + 1> SevenCardTables::flush_scores_{};

namespace {

struct Multiset {
  std::uint64_t key;
  int score;
};

void collect(int rank, int left, std::uint64_t key, std::array<int, 13>& counts,
             std::vector<Multiset>& out) {
  if (rank == 13) {
    if (left == 0) out.push_back({key, HandTables::plain_nonflush_score(counts)});
    return;
  }
  for (int count = 0; count <= std::min(4, left); ++count) {
    counts[rank] = count;
    collect(rank + 1, left - count, key + count * HandTables::rank_key(rank), counts, out);
  }
  counts[rank] = 0;
}

}  // namespace

void SevenCardTables::build_() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::vector<Multiset> all;
    all.reserve(MULTISETS);
    std::array<int, 13> counts{};
    collect(0, 7, 0, counts, all);
    assert(all.size() == MULTISETS);

    std::vector<int> scores;
    for (const Multiset& m : all) scores.push_back(m.score);
    std::sort(scores.begin(), scores.end());
    scores.erase(std::unique(scores.begin(), scores.end()), scores.end());
    assert(scores.size() <= MAX_CLASSES);
    std::copy(scores.begin(), scores.end(), class_scores_.begin());
    class_count_ = static_cast<int>(scores.size());

    // Rows placed largest first, each at the first displacement where all its columns
    // land on free slots.
    std::vector<std::vector<std::pair<unsigned, std::uint16_t>>> rows(displacement_.size());
    for (const Multiset& m : all) {
      const std::uint64_t hash = (m.key & RANK_PART) * MULTIPLIER;
      const auto cls = static_cast<std::uint16_t>(
          std::lower_bound(scores.begin(), scores.end(), m.score) - scores.begin());
      rows[hash >> (64 - ROW_BITS)].emplace_back(static_cast<unsigned>(hash >> 16) & (SLOTS - 1),
                                                 cls);
    }
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].size() > rows[b].size(); });
    std::vector<bool> taken(SLOTS, false);
    for (const std::size_t row : order) {
      if (rows[row].empty()) break;
      unsigned shift = 0;
      for (; shift < SLOTS; ++shift) {
        bool fits = true;
        for (const auto& [column, cls] : rows[row]) {
          if (taken[(column + shift) & (SLOTS - 1)]) {
            fits = false;
            break;
          }
        }
        // Two columns of one row that coincide never fit; the multiplier rules that out.
        if (fits) break;
      }
      assert(shift < SLOTS);
      displacement_[row] = static_cast<std::uint16_t>(shift);
      for (const auto& [column, cls] : rows[row]) {
        const unsigned at = (column + shift) & (SLOTS - 1);
        assert(!taken[at]);
        taken[at] = true;
        classes_[at] = cls;
      }
    }
    for (unsigned lane = 0; lane <= HandTables::LANE; ++lane) {
      flush_scores_[lane] = HandTables::plain_flush_score(lane);
    }
    built_.store(true, std::memory_order_release);
  });
}

}  // namespace quillon
