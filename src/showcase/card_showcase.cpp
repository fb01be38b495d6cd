/*
 * Builds sample screens for the card widgets, chosen by name and filled from a seed. make() checks
 * the name, and the constructor sets up a scrolling column holding playing cards, powerup cards or
 * a plain backdrop. What lies over the backdrop is opened later, from entered_tree(), because
 * opening a panel goes through the scene tree. The two powerup hand screens also need a match,
 * which build_backdrop() prepares in match_ and open_panels() reads.
 */
#include "showcase/card_showcase.hpp"

#include <algorithm>

#include "core/base/format.hpp"
#include "core/match/game_state.hpp"
#include "core/poker/card.hpp"
#include "core/poker/deck.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/rules/powerup_data.hpp"
#include "core/base/rng.hpp"
#include "core/rules/roster.hpp"
#include "engine/box_container.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/scene_tree.hpp"
#include "engine/scroll_container.hpp"
#include "engine/ui_theme.hpp"
#include "ui/cards/ability_flourish.hpp"
#include "ui/cards/card_view.hpp"
#include "ui/cards/character_art.hpp"
#include "ui/combat/hand_breakdown_panel.hpp"
#include "ui/cards/powerup_card_view.hpp"
#include "ui/cards/powerup_hand_panel.hpp"
#include "ui/cards/powerup_reveal_panel.hpp"
#include "ui/widgets/ui_scale.hpp"
#include "ui/widgets/ui_kit.hpp"

namespace quillon {
namespace {

constexpr Vec2 CARD{170.0f, 238.0f};
constexpr Vec2 SMALL_CARD{96.0f, 134.0f};
constexpr const char* MISSING_CARD = "mystery_card";
// Art that ships with the engine's own gallery, for a flourish before any character has frames.
constexpr const char* SAMPLE_CHARACTER = "gallery_sample";

// make() accepts exactly these names, and the constructor and open_panels() compare against the
// same spellings. A name added here without a branch in either of them shows the bare backdrop.
const std::vector<std::string>& names() {
  static const std::vector<std::string> list{"cards",       "powerup_cards",        "powerup_reveal",
                                             "powerup_reveal_full", "powerup_hand", "powerup_hand_confirm",
                                             "hand_breakdown", "flourish"};
  return list;
}

// Lays its children out left to right in rows as wide as it is, each row centred, tops in line.
class Shelf : public Node {
 public:
  explicit Shelf(std::string name, float gap = 24.0f) : Node(std::move(name)), gap_(gap) {
    set_mouse_filter(MouseFilter::IGNORE);
  }
  float height_for_width(float width) const override { return place(width, false); }

 protected:
  void layout_children() override { place(size().x, true); }

 private:
  // Measuring and laying out share this one pass, so the height reported for a width matches the
  // rows drawn at that width; with apply false no child is moved. Rows fill greedily: at width 600
  // with a gap of 24, children 170 wide add up to 170, 364 and 558, and a fourth would need 752,
  // so it starts the next row.
  float place(float width, bool apply) const {
    float y = 0.0f;
    std::size_t begin = 0;
    const auto& list = children();
    while (begin < list.size()) {
      float row_width = 0.0f;
      float row_height = 0.0f;
      std::size_t end = begin;
      while (end < list.size()) {
        const Vec2 want = list[end]->minimum_size();
        const float next = row_width + (end > begin ? gap_ : 0.0f) + want.x;
        // The first child of a row is taken even when it is wider than the shelf. Without the end
        // > begin test such a child would never be placed and the outer loop would not end.
        if (end > begin && next > width) break;
        row_width = next;
        row_height = std::max(row_height, want.y);
        ++end;
      }
      if (apply) {
        // Half of the unused width goes to the left: a row of 558 in a width of 600 starts at 21.
        // A single child wider than the shelf gets a negative start and sticks out equally on both
        // sides.
        float x = (width - row_width) * 0.5f;
        for (std::size_t i = begin; i < end; ++i) {
          const Vec2 want = list[i]->minimum_size();
          list[i]->set_rect({{x, y}, want});
          x += want.x + gap_;
        }
      }
      y += row_height + gap_;
      begin = end;
    }
    // Each row adds a gap below itself, so the last one is taken off again: two rows 238 high with
    // a gap of 24 give 524 - 24 = 500. With no children the result would be -24, hence the floor
    // at zero.
    return std::max(0.0f, y - gap_);
  }

  float gap_;
};

Label& caption(Node& parent, const std::string& text) {
  UiKit::Look look{13, UiTheme::TEXT_DIM, HAlign::CENTRE};
  look.wrap = true;
  return UiKit::text(parent, "Caption", text, look);
}

// The view is set up before it is handed back, so marks the callers add, such as set_wild, come
// after setup().
CardView& card(Node& parent, Vec2 size, int id, bool face_up, const std::string& name) {
  auto& view = parent.add<CardView>(size, name);
  view.setup(id, face_up);
  return view;
}

// The first card of each suit in the order the deck gives them.
std::vector<int> one_of_each_suit(Deck& deck) {
  std::vector<int> found(4, -1);
  // A slot of -1 means that suit has not come up yet. The loop ends only once all four have, so
  // the deck passed in must still hold a card of each suit. Further cards of a suit already found
  // are drawn and dropped, which also moves the deck on for the caller.
  while (std::count(found.begin(), found.end(), -1) > 0) {
    const int id = deck.draw();
    int& slot = found[static_cast<std::size_t>(Card::suit_of(id))];
    if (slot < 0) slot = id;
  }
  return found;
}

// A card that is some character's signature, and one that is nobody's.
std::pair<std::string, std::string> sample_powerups(Rng& rng) {
  std::vector<std::string> signatures;
  std::vector<std::string> plain;
  for (const std::string& id : PowerupData::all_ids()) {
    // The text of the note is what decides here, so it must match the wording in PowerupData
    // letter for letter. If the two differed, every id would count as a signature and the plain
    // sample would fall back to "sprint".
    const bool owned = PowerupData::ownership_note(id) != "Comes with the characters who carry it";
    (owned ? signatures : plain).push_back(id);
  }
  rng.shuffle(signatures);
  rng.shuffle(plain);
  // Either list may be empty, and front() on an empty vector is undefined, so a fixed id stands
  // in.
  return {signatures.empty() ? "dead_mans_hand" : signatures.front(), plain.empty() ? "sprint" : plain.front()};
}

}  // namespace

std::vector<std::string> CardShowcase::screen_names() { return names(); }

// An unknown name gives null here. The constructor does no such check and would show the backdrop
// for it.
std::unique_ptr<Node> CardShowcase::make(const std::string& name, std::uint64_t seed) {
  if (std::find(names().begin(), names().end(), name) == names().end()) return nullptr;
  return std::make_unique<CardShowcase>(name, seed);
}

CardShowcase::CardShowcase(std::string screen, std::uint64_t seed)
    : Node("CardShowcase"), screen_(std::move(screen)), seed_(seed) {
  set_mouse_filter(MouseFilter::IGNORE);
  auto& background = add<Panel>("ShowcaseBackground", UiTheme::BACKGROUND);
  background.set_full_rect();
  auto& scroll = add<ScrollContainer>("ShowcaseScroll");
  scroll.set_full_rect();
  auto& column = scroll.add<VBox>("ShowcaseColumn");
  column.set_padding(24.0f, 56.0f, 24.0f, 56.0f);
  column.set_separation(26.0f);
  column_ = &column;

  // Two names fill the column themselves; the other six share the backdrop and differ in what
  // open_panels() puts over it.
  if (screen_ == "cards") {
    build_cards();
  } else if (screen_ == "powerup_cards") {
    build_powerup_cards();
  } else {
    build_backdrop();
  }
}

CardShowcase::~CardShowcase() = default;

void CardShowcase::build_cards() {
  // The whole screen draws from this one deck in order, so a draw added or removed changes the
  // cards in the sections after it.
  Deck deck(seed_);
  auto& title = column_->add<Label>("ShowcaseTitle", "Playing cards");
  title.set_font_size(UIScale::f(24));
  title.set_face(FontFace::BOLD);
  title.set_align(HAlign::CENTRE);

  caption(*column_, "Every suit");
  auto& faces = column_->add<Shelf>("Faces");
  const std::vector<int> suits = one_of_each_suit(deck);
  for (std::size_t i = 0; i < suits.size(); ++i) card(faces, CARD, suits[i], true, format("Face%zu", i));
  // A ten, of a suit whose sample above is not already one.
  int ten_suit = 0;
  while (ten_suit < 3 && Card::rank_of(suits[static_cast<std::size_t>(ten_suit)]) == 10) ++ten_suit;
  // The search moves past suits whose sample is a ten and stops at suit 3 at the latest, which
  // keeps the index inside the four samples. With a ten in suit 0 and a seven in suit 1, this is
  // the ten of suit 1.
  card(faces, CARD, Card::make(10, ten_suit), true, "Ten");

  caption(*column_, "Backs and an empty community slot");
  auto& backs = column_->add<Shelf>("Backs");
  card(backs, CARD, deck.draw(), false, "BackOfACard");
  card(backs, CARD, deck.draw(), false, "SecondBack");
  card(backs, CARD, Card::NONE, false, "EmptySlot");

  caption(*column_, "Selected, wild, and both");
  auto& marks = column_->add<Shelf>("Marks");
  card(marks, CARD, deck.draw(), true, "Plain");
  auto& selected = card(marks, CARD, deck.draw(), true, "Selected");
  selected.set_selectable(true);
  selected.set_selected(true);
  card(marks, CARD, deck.draw(), true, "Wild").set_wild(true);
  auto& both = card(marks, CARD, deck.draw(), true, "SelectedWild");
  both.set_wild(true);
  both.set_selected(true);

  caption(*column_, "Hand preview size");
  auto& small = column_->add<Shelf>("Small", 12.0f);
  for (int i = 0; i < 5; ++i) card(small, SMALL_CARD, deck.draw(), true, format("Small%d", i));
  card(small, SMALL_CARD, Card::NONE, false, "SmallSlot");
}

void CardShowcase::build_powerup_cards() {
  // Seed 0 is taken as 1, so both seeds pick the same two sample cards. The decks on the other
  // screens get the seed unchanged.
  Rng rng(seed_ == 0 ? 1 : seed_);
  const auto [signature, plain] = sample_powerups(rng);
  auto& title = column_->add<Label>("ShowcaseTitle", "Powerup cards");
  title.set_font_size(UIScale::f(24));
  title.set_face(FontFace::BOLD);
  title.set_align(HAlign::CENTRE);

  caption(*column_, "Compact: signature, plain, not in the catalogue");
  auto& compact = column_->add<Shelf>("Compact");
  compact.add<PowerupCardView>(signature, true, true).set_name("CompactSignature");
  compact.add<PowerupCardView>(plain, false, true).set_name("CompactPlain");
  compact.add<PowerupCardView>(MISSING_CARD, false, true).set_name("CompactMissing");

  caption(*column_, "Full: signature, plain, not in the catalogue");
  auto& full = column_->add<Shelf>("Full");
  full.add<PowerupCardView>(signature, true, false).set_name("FullSignature");
  full.add<PowerupCardView>(plain, false, false).set_name("FullPlain");
  full.add<PowerupCardView>(MISSING_CARD, false, false).set_name("FullMissing");
}

void CardShowcase::build_backdrop() {
  // A stand-in for the screen a panel opens over, so the shade has something to cover.
  Deck deck(seed_);
  auto& title = column_->add<Label>("ShowcaseTitle", "Round 7 · Your turn");
  title.set_font_size(UIScale::f(20));
  title.set_face(FontFace::BOLD);
  title.set_align(HAlign::CENTRE);
  auto& row = column_->add<Shelf>("BackdropCards");
  // Two drawn cards lie face up and three slots stay empty; the conditional draws nothing for the
  // empty ones.
  for (int i = 0; i < 5; ++i) card(row, CARD, i < 2 ? deck.draw() : Card::NONE, i < 2, format("Backdrop%d", i));
  auto& powerups = column_->add<Shelf>("BackdropPowerups");
  for (const char* id : {"sprint", "wild", "peek"}) powerups.add<PowerupCardView>(id, false, true);

  if (screen_ == "powerup_hand" || screen_ == "powerup_hand_confirm") {
    // The match is made during construction so that it is there when open_panels() runs on
    // entering the tree.
    match_ = std::make_unique<GameState>();
    Roster roster;
    std::vector<std::string> ids;
    if (roster.load()) ids = roster.available_character_ids();
    Rng rng(seed_ == 0 ? 1 : seed_);
    rng.shuffle(ids);
    // With fewer than two characters, as when the roster does not load, match_ exists but is never
    // started. open_panels() therefore checks the active character before reading its deck.
    if (ids.size() >= 2) {
      match_->start_match({{ids[0], false}, {ids[1], true}}, seed_);
    }
  }
}

void CardShowcase::entered_tree() {
  if (tree() != nullptr) open_panels();
}

// Nothing here remembers an earlier call, so calling it again opens another panel. The generator
// is seeded afresh, which makes a repeat choose the same content. "cards" and "powerup_cards"
// match no branch and open nothing.
void CardShowcase::open_panels() {
  Rng rng(seed_ == 0 ? 1 : seed_);
  if (screen_ == "powerup_reveal") {
    std::vector<std::string> ids = PowerupData::all_ids();
    rng.shuffle(ids);
    tree()->open<PowerupRevealPanel>(ids.empty() ? std::string("sprint") : ids.front());
  } else if (screen_ == "powerup_reveal_full") {
    tree()->open<PowerupRevealPanel>("");
  } else if (screen_ == "powerup_hand" || screen_ == "powerup_hand_confirm") {
    // The active character's signature and two cards of its deck, as a gold mine would give them.
    std::vector<std::string> hand;
    const Character* active = match_ ? match_->active_character() : nullptr;
    if (active != nullptr) {
      // This is a copy, so the shuffle leaves the order of the character's own deck in the match
      // alone.
      std::vector<std::string> deck = active->powerup_deck();
      rng.shuffle(deck);
      for (const std::string& id : deck) {
        if (hand.size() < 2 && id != active->signature()) hand.push_back(id);
      }
      // Half the size puts the signature in the middle: index 1 between two cards, index 0 before
      // a single card or in an empty hand. The loop above skipped the signature, so it appears
      // once.
      if (!active->signature().empty()) hand.insert(hand.begin() + static_cast<long>(hand.size() / 2), active->signature());
    }
    auto& panel = match_ ? tree()->open<PowerupHandPanel>(hand, *match_)
                         : tree()->open<PowerupHandPanel>(hand, std::string());
    if (screen_ == "powerup_hand_confirm") panel.ask_discard(0);
  } else if (screen_ == "hand_breakdown") {
    Deck deck(seed_);
    const std::vector<int> pool = deck.deal(7);
    // The hand and its category name are both worked out from the same seven cards, so the title
    // fits the cards shown.
    const std::vector<int> best = HandEvaluator::best_hand(pool);
    tree()->open<HandBreakdownPanel>("Your hand", best,
                                     std::string(HandEvaluator::category_name(HandEvaluator::best_score(pool))));
  } else if (screen_ == "flourish") {
    // A seeded character of the roster; one without frames of its own borrows the sample's.
    Roster roster;
    std::vector<std::string> ids;
    if (roster.load()) ids = roster.available_character_ids();
    rng.shuffle(ids);
    std::string id = SAMPLE_CHARACTER;
    std::string name = "Gallery Sample";
    std::string ability = "dead_mans_hand";
    if (!ids.empty()) {
      const CharacterSpec& spec = *roster.character(ids.front());
      name = spec.display_name;
      if (!spec.signature.empty()) ability = spec.signature;
      // Name and ability are already the character's own by now; without frames only the art stays
      // with the sample.
      if (!CharacterArt::ability_frames(ids.front()).empty()) id = ids.front();
    }
    // Unlike the panels, the flourish becomes a child of this node, and it is added before it is
    // told to play.
    auto& flourish = add<AbilityFlourish>(ability);
    flourish.play(id, name);
  }
}

}  // namespace quillon
