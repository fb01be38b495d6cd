/*
 * Sells powerup cards and characters on two tabs that share one balance line and one buy button.
 * The constructor fills the two id lists and builds both detail views; after that, tab changes,
 * steps and purchases alter the tab or an index and call refresh, which rewrites what is shown
 * from the accounts classes. Each tab keeps its own index, so switching back returns to the item
 * last viewed. Prices, ownership and refusals are asked for anew at each refresh and not stored
 * here.
 */
#include "ui/front/store_panel.hpp"

#include <algorithm>

#include "core/account/user_session.hpp"
#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/profile/achievements.hpp"
#include "core/profile/character_unlocks.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/powerup_unlocks.hpp"
#include "core/rules/game_config.hpp"
#include "core/rules/powerup_data.hpp"
#include "engine/box_container.hpp"
#include "engine/scene_tree.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/scroll_container.hpp"
#include "engine/texture_cache.hpp"
#include "engine/texture_rect.hpp"
#include "engine/ui_theme.hpp"
#include "ui/cards/character_art.hpp"
#include "ui/front/lock_overlay.hpp"
#include "ui/widgets/swipe.hpp"
#include "ui/widgets/ui_scale.hpp"
#include "ui/front/roster_listing.hpp"

namespace quillon {
namespace {

// Colour of the position label when the item shown is owned or can be bought now;
// UNAVAILABLE_LABEL covers the rest, empty lists included.
constexpr Color AVAILABLE_LABEL = Color(1.0f, 224 / 255.0f, 102 / 255.0f, 1.0f);  // ffe066
constexpr Color UNAVAILABLE_LABEL = UiTheme::TEXT_DIM;
// Padding inside the box. size_picture subtracts it twice, so the column and the picture width
// have to use the same value.
constexpr float MARGIN = 36.0f;

// Everything the store asks of the accounts classes. Prices, refusals and the purchase
// itself are theirs; keeping the calls here keeps the store's own rules apart from them.
struct StoreAccounts {
  static bool card_owned(const std::string& id) { return PowerupUnlocks::is_unlocked(id); }
  // An empty string means that nothing blocks the purchase. The refresh methods read it as
  // affordable and otherwise print it on the buy button.
  static std::string card_refusal(const std::string& id) { return PowerupUnlocks::blocked_reason(id); }
  static int card_price(const std::string& id) { return PowerupUnlocks::price_of(id); }
  // True means that the purchase went through; buy announces it only then.
  static bool buy_card(const std::string& id) { return PowerupUnlocks::purchase(id); }

  static bool character_unlocked(const std::string& id) { return CharacterUnlocks::is_unlocked(id); }
  static std::string character_refusal(const std::string& id) { return CharacterUnlocks::blocked_reason(id); }
  static int character_price(const std::string& id) { return CharacterUnlocks::price_of(id); }
  static bool buy_character(const std::string& id) { return CharacterUnlocks::purchase(id); }
};

// Sets both the fills and the text colour in either branch, because the same button is switched
// back and forth and would otherwise keep part of its former look.
void set_tab_look(Button& button, bool current) {
  if (current) {
    button.set_fill(UiTheme::ACCENT.faded(0.35f), UiTheme::ACCENT.faded(0.45f), UiTheme::ACCENT.faded(0.3f));
    button.set_text_color(UiTheme::ACCENT);
  } else {
    button.set_fill(UiTheme::BUTTON, UiTheme::BUTTON_HOVER, UiTheme::BUTTON_PRESSED);
    button.set_text_color(UiTheme::TEXT);
  }
}

}  // namespace

// Fills the lists first, then builds the nodes, then picks the starting tab. refresh has to come
// last, since it writes to the balance line, the tabs, both details and the buy button.
StorePanel::StorePanel(std::string focus_character_id) : Node("StorePanel"), focus_(std::move(focus_character_id)) {
  set_full_rect();
  set_mouse_filter(MouseFilter::STOP);

  // Free characters are left out, so the character tab counts only those that have to be unlocked.
  for (const std::string& id : read_roster()) {
    if (!CharacterUnlocks::is_free(id)) characters_.push_back(id);
  }
  // Community cards come first, in their configured order, and the others follow without repeats:
  // with community cards b and d and all ids a, b, c, d, the list becomes b, d, a, c.
  for (const std::string_view id : GameConfig::COMMUNITY_POWERUPS) cards_.emplace_back(id);
  for (const std::string& id : PowerupData::all_ids()) {
    if (std::find(cards_.begin(), cards_.end(), id) == cards_.end()) cards_.push_back(id);
  }

  auto& shade = add<Panel>("StoreShade", Color(0, 0, 0, 0.78f));
  shade.set_full_rect();
  box_ = &add<Panel>("StoreBox", UiTheme::PANEL);
  box_->set_corner_radius(24.0f);
  box_->set_border(UiTheme::BORDER, 3.0f);
  column_ = &box_->add<VBox>("StoreColumn");
  column_->set_full_rect();
  column_->set_padding(MARGIN);
  column_->set_separation(20.0f);

  auto& title = column_->add<Label>("StoreTitle", "Store");
  title.set_font_size(UIScale::f(26));
  title.set_face(FontFace::BOLD);
  title.set_align(HAlign::CENTRE);

  auto& tabs = column_->add<HBox>("StoreTabs");
  tabs.set_separation(20.0f);
  powerups_tab_ = &tabs.add<Button>("PowerupsTabButton", "Powerups");
  characters_tab_ = &tabs.add<Button>("CharactersTabButton", "Characters");
  for (Button* tab : {powerups_tab_, characters_tab_}) {
    tab->set_font_size(UIScale::f(16));
    tab->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
  }
  powerups_tab_->pressed.connect([this] { show_tab(Tab::POWERUPS); });
  characters_tab_->pressed.connect([this] { show_tab(Tab::CHARACTERS); });

  balance_ = &column_->add<Label>("BalanceLabel");
  balance_->set_font_size(UIScale::f(14));
  balance_->set_color(UiTheme::TEXT_DIM);
  balance_->set_align(HAlign::CENTRE);
  balance_->set_wrap(true);

  scroll_ = &column_->add<ScrollContainer>("StoreDetailScroll");
  scroll_->set_size_flags(SizeFlag::FILL, SizeFlag::EXPAND_FILL);
  auto& details = scroll_->add<VBox>("StoreDetails");
  details.set_separation(0.0f);
  // Both details sit in the same scroll container, and refresh shows one at a time. They are built
  // once and kept, so changing tabs creates no nodes.
  cards_detail_ = build_detail(details, "Card", "Every powerup in the game. Community cards can be bought.",
                               CARD_LOCK_BIAS);
  characters_detail_ = build_detail(details, "Character", "", 0.5f);

  buy_ = &column_->add<Button>("BuyButton");
  buy_->set_font_size(UIScale::f(15));
  buy_->set_custom_minimum_size({0.0f, 120.0f});
  buy_->pressed.connect([this] { buy(); });

  auto& close_button = column_->add<Button>("CloseButton", "Close");
  close_button.set_font_size(UIScale::f(16));
  close_button.pressed.connect([this] { close(); });

  // Opens on the requested character only if it is in the list. An id that is empty, unknown or
  // free leaves the starting tab and index as they were.
  const auto focused = std::find(characters_.begin(), characters_.end(), focus_);
  if (!focus_.empty() && focused != characters_.end()) {
    tab_ = Tab::CHARACTERS;
    character_index_ = static_cast<int>(focused - characters_.begin());
  }
  refresh();
}

// Gives the whole roster, free characters included. The constructor filters it for sale, while buy
// passes it unfiltered to the achievements.
std::vector<std::string> StorePanel::read_roster() {
  return RosterListing::available(ROSTER_PATH, {"Store cannot read the roster", "Store roster did not parse",
                                                [](const std::string& line) { Log::error(line); }});
}

// Builds the arrows, position label, optional caption, picture and lock for one tab. The prefix
// goes into the node names to tell the two sets apart. The returned pointers refer to nodes held
// by the tree, so the struct can be copied freely but owns nothing.
StorePanel::Detail StorePanel::build_detail(VBox& parent, const std::string& prefix, const std::string& caption,
                                            float bias) {
  Detail detail;
  detail.box = &parent.add<VBox>(prefix + "Detail");
  detail.box->set_separation(16.0f);
  auto& stepper = detail.box->add<HBox>(prefix + "Stepper");
  stepper.set_separation(20.0f);
  auto& previous = stepper.add<Button>(prefix + "PrevButton", "◀");
  detail.position = &stepper.add<Label>(prefix + "PositionLabel");
  auto& next = stepper.add<Button>(prefix + "NextButton", "▶");
  for (Button* arrow : {&previous, &next}) {
    arrow->set_font_size(UIScale::f(18));
    arrow->set_custom_minimum_size({140.0f, 100.0f});
  }
  detail.position->set_font_size(UIScale::f(15));
  detail.position->set_face(FontFace::BOLD);
  detail.position->set_align(HAlign::CENTRE);
  detail.position->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
  // The arrows and the swipe name no tab: step works on whichever is current, and only the visible
  // detail can be the one in use.
  previous.pressed.connect([this] { step(-1); });
  next.pressed.connect([this] { step(1); });
  // An empty caption adds no label at all, so it leaves no gap in the column; the character tab
  // relies on this.
  if (!caption.empty()) {
    auto& text = detail.box->add<Label>(prefix + "Caption", caption);
    text.set_font_size(UIScale::f(9));
    text.set_color(UiTheme::TEXT_DIM);
    text.set_align(HAlign::CENTRE);
    text.set_wrap(true);
  }
  detail.picture = &detail.box->add<TextureRect>(prefix + "Picture");
  detail.picture->set_size_flags(SizeFlag::SHRINK_CENTER, SizeFlag::FILL);
  Swipe::attach(*detail.picture, [this](int by) { step(by); });
  // Attached to the picture and not to the column, so the lock belongs to the card; bias is passed
  // on to place it.
  detail.lock = &LockOverlay::attach_to(*detail.picture, "Store" + prefix, bias);
  return detail;
}

// The session is tested first, so that the guest text, which needs a display name, is used only
// when somebody is signed in. A balance is shown only for an account that can earn credits.
std::string StorePanel::balance_text() {
  if (!UserSession::has_session()) return "Not signed in — sign in to earn and spend credits.";
  if (!CreditWallet::can_earn()) {
    return format("%s — credits need an account. Guest progress is not saved.", UserSession::display_name().c_str());
  }
  return format("%d credits", CreditWallet::balance());
}

void StorePanel::show_tab(Tab tab) {
  tab_ = tab;
  refresh();
}

// The one place that brings the panel in line with tab_ and the indexes. Only the current tab's
// item is refreshed, which is enough because show_tab comes through here before the other becomes
// visible. The buy button is shared, so each branch must set both its text and its disabled state.
void StorePanel::refresh() {
  balance_->set_text(balance_text());
  set_tab_look(*powerups_tab_, tab_ == Tab::POWERUPS);
  set_tab_look(*characters_tab_, tab_ == Tab::CHARACTERS);
  cards_detail_.box->set_visible(tab_ == Tab::POWERUPS);
  characters_detail_.box->set_visible(tab_ == Tab::CHARACTERS);
  if (tab_ == Tab::POWERUPS) {
    refresh_cards();
  } else {
    refresh_characters();
  }
}

void StorePanel::refresh_cards() {
  Detail& detail = cards_detail_;
  // Has to return before the clamp below: an empty list would give an upper bound of -1, under the
  // lower bound of 0, which std::clamp does not allow.
  if (cards_.empty()) {
    detail.position->set_text("No cards for sale");
    detail.position->set_color(UNAVAILABLE_LABEL);
    detail.picture->set_texture(nullptr);
    detail.lock->show_lock(false);
    buy_->set_text("Nothing here yet");
    buy_->set_disabled(true);
    return;
  }
  card_index_ = std::clamp(card_index_, 0, static_cast<int>(cards_.size()) - 1);
  const std::string& id = cards_[static_cast<std::size_t>(card_index_)];
  const bool owned = StoreAccounts::card_owned(id);
  const std::string reason = StoreAccounts::card_refusal(id);
  const bool affordable = reason.empty();
  const bool community = GameConfig::is_community_powerup(id);
  detail.position->set_text(format("%d of %d", card_index_ + 1, static_cast<int>(cards_.size())));
  // Owned counts as available too, so a card already bought keeps the bright label even when a
  // refusal is reported for it.
  detail.position->set_color(owned || affordable ? AVAILABLE_LABEL : UNAVAILABLE_LABEL);
  const auto art = PowerupData::card_art(id);
  detail.picture->set_texture(art ? TextureCache::shared().get(*art) : nullptr);
  // Only a community card that is neither owned nor affordable is dimmed and locked. A card that
  // is not for sale is shown at full strength, with its note on the button instead.
  const bool withheld = community && !owned && !affordable;
  detail.picture->set_tint(Color(1.0f, 1.0f, 1.0f, withheld ? WITHHELD_OPACITY : 1.0f));
  detail.lock->show_lock(withheld);
  // The order of the cases matters: a card outside the community set is never offered for credits,
  // whatever its ownership or refusal says, so it is sorted out first. Of the four cases only the
  // affordable one enables the button.
  if (!community) {
    buy_->set_text(PowerupData::ownership_note(id));
    buy_->set_disabled(true);
  } else if (owned) {
    buy_->set_text("Owned — it is in your deck");
    buy_->set_disabled(true);
  } else if (affordable) {
    buy_->set_text(format("Buy for %d credits", StoreAccounts::card_price(id)));
    buy_->set_disabled(false);
  } else {
    buy_->set_text(format("%d credits — %s", StoreAccounts::card_price(id), reason.c_str()));
    buy_->set_disabled(true);
  }
}

// Works like refresh_cards without the community case, because the constructor has already kept
// free characters out of the list.
void StorePanel::refresh_characters() {
  Detail& detail = characters_detail_;
  if (characters_.empty()) {
    detail.position->set_text("Nothing for sale");
    detail.position->set_color(UNAVAILABLE_LABEL);
    detail.picture->set_texture(nullptr);
    detail.lock->show_lock(false);
    buy_->set_text("Everything is unlocked");
    buy_->set_disabled(true);
    return;
  }
  character_index_ = std::clamp(character_index_, 0, static_cast<int>(characters_.size()) - 1);
  const std::string& id = characters_[static_cast<std::size_t>(character_index_)];
  const bool unlocked = StoreAccounts::character_unlocked(id);
  const std::string reason = StoreAccounts::character_refusal(id);
  const bool affordable = reason.empty();
  detail.position->set_text(format("%d of %d", character_index_ + 1, static_cast<int>(characters_.size())));
  detail.position->set_color(unlocked || affordable ? AVAILABLE_LABEL : UNAVAILABLE_LABEL);
  detail.picture->set_texture(CharacterArt::character_card(id));
  // Being unlocked outweighs a refusal, so an owned character is never dimmed.
  const bool withheld = !unlocked && !affordable;
  detail.picture->set_tint(Color(1.0f, 1.0f, 1.0f, withheld ? WITHHELD_OPACITY : 1.0f));
  detail.lock->show_lock(withheld);
  if (unlocked) {
    buy_->set_text("Unlocked");
    buy_->set_disabled(true);
  } else if (affordable) {
    buy_->set_text(format("Unlock for %d credits", StoreAccounts::character_price(id)));
    buy_->set_disabled(false);
  } else {
    buy_->set_text(format("%d credits — %s", StoreAccounts::character_price(id), reason.c_str()));
    buy_->set_disabled(true);
  }
}

// Moves the current tab's item by the given number of places, wrapping at both ends. The index
// changes inside the callback given to Swipe::slide, not before the call, so the picture and the
// labels change together in refresh.
void StorePanel::step(int by) {
  const bool cards = tab_ == Tab::POWERUPS;
  const int size = static_cast<int>(cards ? cards_.size() : characters_.size());
  if (size == 0 || by == 0) return;
  TextureRect& picture = cards ? *cards_detail_.picture : *characters_detail_.picture;
  // The tab is captured as it was at the press, so the step lands on the right index even if the
  // tab has changed by the time the callback runs.
  Swipe::slide(picture, by, [this, cards, by, size] {
    int& index = cards ? card_index_ : character_index_;
    // The remainder of a negative number is negative in C++, hence the added size: with 5 items,
    // stepping back from 0 gives -1, then 4; stepping on from 4 gives 5, then 0.
    index = ((index + by) % size + size) % size;
    refresh();
  });
}

// Purchases the item on show. The index needs no check beyond the empty list, because the last
// refresh clamped it. Listeners hear of the purchase before the achievements are updated, and
// neither happens when it is refused.
void StorePanel::buy() {
  if (tab_ == Tab::POWERUPS) {
    if (cards_.empty()) return;
    // A copy, so the id stays valid for the signal and whatever its listeners do.
    const std::string id = cards_[static_cast<std::size_t>(card_index_)];
    if (StoreAccounts::buy_card(id)) {
      card_purchased.emit(id);
      Achievements::on_cards_changed();
    }
  } else {
    if (characters_.empty()) return;
    const std::string id = characters_[static_cast<std::size_t>(character_index_)];
    if (StoreAccounts::buy_character(id)) {
      purchased.emit(id);
      Achievements::on_unlocks_changed(read_roster());
    }
  }
  // Runs after a refused purchase too, so the button and the balance show the present state and
  // reason.
  refresh();
}

// The guard keeps a second press from emitting closed again. The signal goes out before
// queue_free, so listeners run while the panel still exists.
void StorePanel::close() {
  if (closing_) return;
  closing_ = true;
  closed.emit();
  queue_free();
}

bool StorePanel::handle_input(const InputEvent& /*event*/) {
  // Only "Close" closes the store; the back action is swallowed with everything else.
  return true;
}

// Fits the picture to the box width, then caps its height and derives the width back from it, so
// the proportions hold. With a box 1000 wide the width is 1000 - 72 - 20 = 908; at the fallback
// ratio of 1.4 that makes a height of about 1271, and if the cap were 900 the picture would become
// about 643 by 900. The fallback also avoids dividing by a zero texture width.
void StorePanel::size_picture(TextureRect& picture) {
  const auto& texture = picture.texture();
  const float ratio = texture && texture->width() > 0
                          ? static_cast<float>(texture->height()) / static_cast<float>(texture->width())
                          : 1.4f;
  const float width = std::max(0.0f, box_->size().x - 2 * MARGIN - 20.0f);
  const float height = std::min(width * ratio, CARD_MAX_SCREEN_FRACTION * size().y);
  picture.set_custom_minimum_size({height / ratio, height});
}

// The order is needed: size_picture reads the box's size, and the base class then places the
// children by the new minimum sizes. Both pictures are sized, so a tab change needs no fresh
// measurement.
void StorePanel::layout_children() {
  // Leaves at least 30 on each side and stops at 1000: a screen 800 wide gives a box of 740
  // starting at 30, one 1080 wide gives 1000 starting at 40.
  const float side = std::min(size().x - 60.0f, 1000.0f);
  const float height = size().y - 80.0f;
  box_->set_rect({{(size().x - side) * 0.5f, 40.0f}, {side, height}});
  size_picture(*cards_detail_.picture);
  size_picture(*characters_detail_.picture);
  Node::layout_children();
}

}  // namespace quillon
