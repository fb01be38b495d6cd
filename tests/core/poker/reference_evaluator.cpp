/*
 * Scores five cards directly and builds the rest on that by exhaustive search. score5 packs
 * category and tie-breaks into one integer, so hands compare as plain numbers; best_score and
 * best_hand run it over each five-card subset, and the wild and sleeve searches try substitutes
 * through a scorer. A best is replaced only by a strictly higher score, so the order of
 * enumeration settles ties and is part of the answer.
 */
#include "core/poker/reference_evaluator.hpp"

#include <algorithm>
#include <map>

namespace quillon::testing {

namespace {

constexpr int HIGH_CARD = 0, PAIR = 1, TWO_PAIR = 2, TRIPS = 3, STRAIGHT = 4, FLUSH = 5,
              FULL_HOUSE = 6, QUADS = 7, STRAIGHT_FLUSH = 8;

// Ids run 0..51, four suits to a rank: id 51 is 51 / 4 + 2 = 14, the ace, with suit 3.
int rank_of(int id) { return id / 4 + 2; }
int suit_of(int id) { return id % 4; }

std::vector<std::array<int, 5>> make_subsets(int n) {
  std::vector<std::array<int, 5>> all;
  if (n < 5) return all;
  std::array<int, 5> positions{0, 1, 2, 3, 4};
  while (true) {
    all.push_back(positions);
    // Position i can reach i + n - 5 at most. With n = 7, {0, 1, 2, 3, 6} has its last at the
    // maximum 6, so index 3 rises to 4 and the tail restarts right after it: {0, 1, 2, 4, 5}.
    int i = 4;
    while (i >= 0 && positions[i] >= i + n - 5) --i;
    if (i < 0) break;
    ++positions[i];
    for (int j = i + 1; j < 5; ++j) positions[j] = positions[j - 1] + 1;
  }
  return all;
}

// The wild positions that count: the first two distinct ones inside the pool.
std::vector<int> counted_wilds(const std::vector<int>& wild_indices, std::size_t pool_size) {
  std::vector<int> wilds;
  for (const int position : wild_indices) {
    if (wilds.size() == 2) break;
    // Skipped positions do not use up the limit of two: {-1, 3, 3, 0} in a seven-card pool counts
    // 3 and 0.
    if (position < 0 || position >= static_cast<int>(pool_size)) continue;
    if (std::find(wilds.begin(), wilds.end(), position) != wilds.end()) continue;
    wilds.push_back(position);
  }
  return wilds;
}

}  // namespace

int ReferenceEvaluator::score5(const std::array<int, 5>& cards) {
  // 1. Flush: all five suits equal.
  bool flush = true;
  for (const int card : cards) flush = flush && suit_of(card) == suit_of(cards[0]);
  // 2. Count each rank; distinct ranks from highest to lowest.
  std::array<int, 15> count{};
  for (const int card : cards) ++count[rank_of(card)];
  std::array<int, 5> distinct{};
  int distinct_count = 0;
  for (int rank = 14; rank >= 2; --rank) {
    if (count[rank] > 0) distinct[distinct_count++] = rank;
  }
  // 3. Straight high card, only with five distinct ranks.
  int straight_high = 0;
  if (distinct_count == 5) {
    if (distinct[0] - distinct[4] == 4) {
      straight_high = distinct[0];
    } else if (distinct[0] == 14 && distinct[1] == 5 && distinct[2] == 4 && distinct[3] == 3 &&
               distinct[4] == 2) {
      straight_high = 5;
    }
  }
  // 4. Groups by count, larger first, then by rank, higher first.
  std::array<std::pair<int, int>, 5> groups{};
  for (int i = 0; i < distinct_count; ++i) groups[i] = {count[distinct[i]], distinct[i]};
  auto before = [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
    return a.first != b.first ? a.first > b.first : a.second > b.second;
  };
  for (int i = 1; i < distinct_count; ++i) {
    for (int j = i; j > 0 && before(groups[j], groups[j - 1]); --j)
      std::swap(groups[j], groups[j - 1]);
  }
  std::array<int, 5> shape{};
  std::array<int, 5> tie_break{};
  int tie_count = 0;
  for (int i = 0; i < distinct_count; ++i) {
    shape[i] = groups[i].first;
    // Each rank is repeated by its count, so K K K 4 4 gives 13, 13, 13, 4, 4 and the larger group
    // decides first.
    for (int copy = 0; copy < groups[i].first; ++copy) tie_break[tie_count++] = groups[i].second;
  }
  auto shape_is = [&](std::initializer_list<int> expected) {
    if (static_cast<int>(expected.size()) != distinct_count) return false;
    return std::equal(expected.begin(), expected.end(), shape.begin());
  };
  // 5. The first matching rule.
  int category = HIGH_CARD;
  bool high_card_only = false;
  if (straight_high > 0 && flush) {
    category = STRAIGHT_FLUSH;
    high_card_only = true;
  } else if (shape_is({4, 1})) {
    category = QUADS;
  } else if (shape_is({3, 2})) {
    category = FULL_HOUSE;
  } else if (flush) {
    category = FLUSH;
  } else if (straight_high > 0) {
    category = STRAIGHT;
    high_card_only = true;
  } else if (shape_is({3, 1, 1})) {
    category = TRIPS;
  } else if (shape_is({2, 2, 1})) {
    category = TWO_PAIR;
  } else if (shape_is({2, 1, 1, 1})) {
    category = PAIR;
  }
  if (high_card_only) {
    // Without this a wheel would pack its ace first, as 14, 5, 4, 3, 2, and beat a king-high
    // straight.
    tie_break = {straight_high, 0, 0, 0, 0};
    tie_count = 1;
  }
  // 6. Pack.
  int score = category;
  // Base 15 holds every rank up to 14 in one digit, and five digits keep categories 15^5 = 759375
  // apart, so no tie-break lifts a hand into the next category. A wheel scores 4 * 759375 + 5 *
  // 50625 = 3290625.
  for (int i = 0; i < 5; ++i) score = score * 15 + (i < tie_count ? tie_break[i] : 0);
  return score;
}

const std::vector<std::array<int, 5>>& ReferenceEvaluator::subsets(int pool_size) {
  constexpr int PREBUILT = 16;
  static const auto prebuilt = [] {
    std::array<std::vector<std::array<int, 5>>, PREBUILT + 1> lists;
    for (int n = 0; n <= PREBUILT; ++n) lists[n] = make_subsets(n);
    return lists;
  }();
  // The shared lists are built once, on first use, and only read afterwards; larger sizes are
  // cached per thread, so neither needs a lock. A negative size maps to the empty list.
  if (pool_size <= PREBUILT) return prebuilt[std::max(pool_size, 0)];
  thread_local std::map<int, std::vector<std::array<int, 5>>> larger;
  auto found = larger.find(pool_size);
  // Map nodes stay put on later inserts, so references handed out earlier remain valid for the
  // life of the thread.
  if (found == larger.end()) found = larger.emplace(pool_size, make_subsets(pool_size)).first;
  return found->second;
}

int ReferenceEvaluator::best_score(const std::vector<int>& cards) {
  // Below every real score, and the result when fewer than five cards give no subsets.
  int best = -1;
  for (const auto& positions : subsets(static_cast<int>(cards.size()))) {
    const int score = score5({cards[positions[0]], cards[positions[1]], cards[positions[2]],
                              cards[positions[3]], cards[positions[4]]});
    if (score > best) best = score;
  }
  return best;
}

std::vector<int> ReferenceEvaluator::best_hand(const std::vector<int>& cards) {
  int best = -1;
  std::vector<int> hand;
  for (const auto& positions : subsets(static_cast<int>(cards.size()))) {
    const std::array<int, 5> five{cards[positions[0]], cards[positions[1]], cards[positions[2]],
                                  cards[positions[3]], cards[positions[4]]};
    const int score = score5(five);
    // Strict, so equal hands keep the subset whose positions come first; suggest_discards depends
    // on which one that is.
    if (score > best) {
      best = score;
      hand.assign(five.begin(), five.end());
    }
  }
  return hand;
}

std::pair<int, std::vector<int>> ReferenceEvaluator::best_with_wilds(
    const std::vector<int>& cards, const std::vector<int>& wild_indices, Scorer scorer) {
  const std::vector<int> wilds = counted_wilds(wild_indices, cards.size());
  if (wilds.empty()) return {scorer(cards), cards};
  std::vector<int> candidates;
  for (int id = 0; id < 52; ++id) {
    // The wild cards' own faces are still in cards here, so a wild never stands for itself or for
    // a card already in the pool.
    if (std::find(cards.begin(), cards.end(), id) == cards.end()) candidates.push_back(id);
  }
  // A pool under five cards scores -1 throughout with the default scorer, so cards comes back
  // unchanged.
  int best = -1;
  std::vector<int> best_cards = cards;
  std::vector<int> work = cards;
  if (wilds.size() == 1) {
    for (const int candidate : candidates) {
      work[wilds[0]] = candidate;
      const int score = scorer(work);
      if (score > best) {
        best = score;
        best_cards = work;
      }
    }
    return {best, best_cards};
  }
  for (const int first : candidates) {
    work[wilds[0]] = first;
    for (const int second : candidates) {
      if (second == first) continue;
      work[wilds[1]] = second;
      const int score = scorer(work);
      if (score > best) {
        best = score;
        best_cards = work;
      }
    }
  }
  return {best, best_cards};
}

std::vector<int> ReferenceEvaluator::suggest_discards(const std::vector<int>& hole,
                                                      const std::vector<int>& community,
                                                      int allowed) {
  if (allowed <= 0) return {};
  std::vector<int> pool = hole;
  pool.insert(pool.end(), community.begin(), community.end());
  // Under five cards this is empty, so every hole card becomes a candidate.
  const std::vector<int> keepers = best_hand(pool);
  std::vector<int> candidates;
  for (int i = 0; i < static_cast<int>(hole.size()); ++i) {
    if (std::find(keepers.begin(), keepers.end(), hole[i]) == keepers.end())
      candidates.push_back(i);
  }
  // Stable, so equal ranks keep hole order; the cut below then drops the highest ranks. The result
  // holds positions in hole, not ids.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](int a, int b) { return rank_of(hole[a]) < rank_of(hole[b]); });
  if (static_cast<int>(candidates.size()) > allowed) candidates.resize(allowed);
  return candidates;
}

int ReferenceEvaluator::sleeve_card(const std::vector<int>& hole, const std::vector<int>& community,
                                    const std::vector<int>& opponent_hole,
                                    const std::vector<int>& wild_positions, Scorer scorer) {
  auto holds = [](const std::vector<int>& cards, int id) {
    return std::find(cards.begin(), cards.end(), id) != cards.end();
  };
  int best_card = -1;
  int best_worth = 0;
  for (int candidate = 0; candidate < 52; ++candidate) {
    if (holds(hole, candidate) || holds(community, candidate) || holds(opponent_hole, candidate)) {
      continue;
    }
    std::vector<int> pool = hole;
    // Placed between hole and community, so wild positions in the hole still point at the same
    // cards, while community positions move up by one.
    pool.push_back(candidate);
    pool.insert(pool.end(), community.begin(), community.end());
    int worth = 0;
    if (pool.size() < 5) {
      worth = rank_of(candidate);
    } else if (wild_positions.empty()) {
      worth = scorer(pool);
    } else {
      worth = best_with_wilds(pool, wild_positions, scorer).first;
    }
    // The first free id is taken whatever its worth; after that ties keep the lower id. With all
    // 52 ids held, -1 remains.
    if (best_card < 0 || worth > best_worth) {
      best_card = candidate;
      best_worth = worth;
    }
  }
  return best_card;
}

}  // namespace quillon::testing
