/*
 * Shows the player's hand as a row of square buttons and turns presses on them into signals. The
 * constructor builds the fixed frame once: a header line with the manage button, and an empty row
 * below it. show_chips then refills that row from the list it is given and words the header to
 * match. Whether a card can be played is settled by the caller through `refusal`; nothing here
 * asks the rules for it.
 */
#include "ui/match/powerup_bar.hpp"

#include "core/base/format.hpp"
#include "core/rules/powerup_data.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/texture_cache.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {

PowerupBar::PowerupBar() : Panel("BoardPowerupBar", UiTheme::PANEL.faded(0.9f)) {
  set_corner_radius(UiTheme::CORNER);
  hide();
  auto& column = add<VBox>("BoardPowerupColumn");
  column.set_full_rect();
  column.set_padding(24.0f, 6.0f, 24.0f, 8.0f);
  column.set_separation(4.0f);
  column.set_mouse_filter(MouseFilter::IGNORE);
  auto& head = column.add<HBox>("BoardPowerupHead");
  head.set_separation(12.0f);
  head.set_mouse_filter(MouseFilter::IGNORE);
  header_ = &head.add<Label>("BoardPowerupHeader");
  header_->set_font_size(UIScale::f(12));
  header_->set_color(UiTheme::TEXT_DIM);
  header_->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::SHRINK_CENTER);
  header_->set_mouse_filter(MouseFilter::IGNORE);
  manage_ = &head.add<Button>("PowerupManageButton", "▲");
  manage_->set_tooltip("Show every powerup you are holding");
  manage_->set_font_size(UIScale::f(13));
  manage_->set_custom_minimum_size({90.0f, 52.0f});
  manage_->pressed.connect([this] { manage_pressed.emit(); });
  auto& chips = column.add<HBox>("BoardPowerupChips");
  chips.set_alignment(BoxContainer::Align::CENTRE);
  chips.set_separation(14.0f);
  chips.set_size_flags(SizeFlag::FILL, SizeFlag::EXPAND_FILL);
  chips.set_mouse_filter(MouseFilter::IGNORE);
  chip_row_ = &chips;
}

void PowerupBar::set_manage_visible(bool visible) { manage_->set_visible(visible); }

// An empty list still clears the row, so no chip of an earlier hand stays behind, but it returns
// before the header is reworded. That does no harm while the bar is hidden, since the next list
// with cards in it sets the text again.
void PowerupBar::show_chips(const std::vector<Chip>& chips) {
  chip_row_->clear_children();
  set_visible(!chips.empty());
  if (chips.empty()) return;
  bool any_playable = false;
  for (const Chip& entry : chips) {
    // A copy, because the press handler below keeps the name for as long as the button lives,
    // while `entry` belongs to the caller's list.
    const std::string card = entry.card;
    auto& chip = chip_row_->add<Button>("BoardPowerup_" + card);
    if (auto path = PowerupData::art(card)) {
      if (auto icon = TextureCache::shared().get(*path)) {
        chip.set_icon(std::move(icon));
        chip.set_icon_size(CHIP_SIZE - 24.0f);
      }
    }
    // Reached without an icon in two cases: the card has no art path, or the texture could not be
    // had. The name then stands in for the picture.
    if (!chip.icon()) {
      chip.set_text(PowerupData::display_name(card));
      chip.set_font_size(UIScale::f(10));
    }
    chip.set_custom_minimum_size({CHIP_SIZE, CHIP_SIZE});
    // A card without an info record still gets a chip: its title comes from title_form and its
    // rule text is empty.
    const auto info = PowerupData::info(card);
    const std::string name = info ? info->display_name() : PowerupData::title_form(card);
    const std::string text = info ? info->text : "";
    // With a refusal the tooltip reads "Name — text" and then the reason in brackets on a second
    // line. The formatted temporary lives until the whole call ends, so its c_str() stays valid
    // here.
    chip.set_tooltip(format("%s — %s%s", name.c_str(), text.c_str(),
                            entry.refusal.empty() ? "" : format("\n(%s)", entry.refusal.c_str()).c_str()));
    chip.set_refusal(entry.refusal);
    if (!entry.refusal.empty()) {
      chip.set_opacity(DIMMED_CHIP);
    } else {
      // One playable card is enough for the "tap one" header, even if every other chip is dimmed.
      any_playable = true;
    }
    chip.pressed.connect([this, card] { chip_pressed.emit(card); });
    chip.refused.connect([this](const std::string& reason) { chip_refused.emit(reason); });
  }
  header_->set_text(any_playable ? "Powerups — tap one to use it now" : "Powerups — these are played during a fight");
}

}  // namespace quillon
