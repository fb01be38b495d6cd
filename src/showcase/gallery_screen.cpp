/*
 * Lays out a sample of the engine's controls in one scrolling column, all built in the
 * constructor. Handlers on the controls pass a short text to report, which stores it as the last
 * event and shows it in the status line at the foot of the column. Two small nodes draw straight
 * on the canvas instead, for the board token and the drawing primitives. The question is an
 * overlay opened on the scene tree, so it can be asked only while the screen is in one; a request
 * made at construction waits for entered_tree.
 */
#include "showcase/gallery_screen.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/base/format.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/canvas.hpp"
#include "engine/check_button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/rich_text_label.hpp"
#include "engine/scene_tree.hpp"
#include "engine/scroll_container.hpp"
#include "engine/slider.hpp"
#include "engine/texture_cache.hpp"
#include "engine/texture_rect.hpp"
#include "engine/ui_theme.hpp"
#include "ui/cards/character_art.hpp"
#include "ui/widgets/confirm_panel.hpp"
#include "ui/widgets/haptics.hpp"
#include "ui/front/lock_overlay.hpp"
#include "ui/widgets/swipe.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr const char* SAMPLE_CHARACTER = "gallery_sample";
// Meant to have no art, so that the token made with it takes the coloured-disc path in
// TokenSample::draw.
constexpr const char* MISSING_CHARACTER = "gallery_missing";

// A board token: the art cut to a disc, or a coloured disc with the initial.
class TokenSample : public Node {
 public:
  TokenSample(std::string name, std::string id, std::string initial, Color color)
      : Node(std::move(name)), id_(std::move(id)), initial_(std::move(initial)), color_(color) {
    set_custom_minimum_size({150, 150});
    set_mouse_filter(MouseFilter::IGNORE);
  }

 protected:
  void draw(Canvas& canvas) override {
    const Vec2 c = size() * 0.5f;
    // At the minimum size of 150 by 150 this is 75 - 12 = 63. The margin leaves room for the dark
    // backing disc, at 69, and the coloured ring, at 66.
    const float radius = std::min(size().x, size().y) * 0.5f - 12.0f;
    canvas.disc(c, radius + 6, Color::hex("11141a"));
    if (auto art = CharacterArt::token(id_)) {
      std::vector<Vec2> points;
      std::vector<Vec2> uvs;
      // The circle is approximated by 28 corners. The loop stops short of the full turn, so the
      // first corner is not repeated.
      for (int i = 0; i < 28; ++i) {
        const float angle = 2 * PI * static_cast<float>(i) / 28.0f;
        const Vec2 unit{std::cos(angle), std::sin(angle)};
        points.push_back(c + unit * radius);
        // Maps the unit circle, -1 to 1, into texture space, 0 to 1: the rightmost corner (1, 0)
        // becomes (1, 0.5). The disc therefore touches the edges of the art and cuts off its
        // corners. Each entry must stay at the same index as its point.
        uvs.push_back(Vec2{0.5f, 0.5f} + unit * 0.5f);
      }
      canvas.fill_polygon_textured(points, uvs, *art);
      canvas.circle(c, radius + 3, color_, 7.0f);
    } else {
      // Without art, the initial on a plain disc stands for the character.
      canvas.disc(c, radius, color_);
      TextStyle style;
      style.face = FontFace::BOLD;
      style.size = 66;
      style.color = Color::hex("11141a");
      canvas.text(initial_, style, c, HAlign::CENTRE, VAlign::CENTRE);
    }
  }

 private:
  std::string id_;
  std::string initial_;
  Color color_;
};

// The drawing primitives the board and the panels are made of.
class ShapesSample : public Node {
 public:
  explicit ShapesSample(std::string name) : Node(std::move(name)) {
    // The width is left to the column; only the height is asked for. The shapes sit at fixed
    // coordinates, reaching x = 1020 with the rounded box, and do not scale with the node.
    set_custom_minimum_size({0, 190});
    set_mouse_filter(MouseFilter::IGNORE);
  }

 protected:
  void draw(Canvas& canvas) override {
    std::vector<Vec2> hex;
    // Corners lie at 0, 60, 120 degrees and so on around (90, 95), the first at (170, 95), which
    // gives a hexagon with flat top and bottom. It spans about 69 above and below the centre,
    // inside the height of 190.
    for (int i = 0; i < 6; ++i) {
      const float angle = PI / 3 * static_cast<float>(i);
      hex.push_back(Vec2{90, 95} + Vec2{std::cos(angle), std::sin(angle)} * 80.0f);
    }
    canvas.fill_polygon(hex, Color::hex("3d5c3a"));
    // Edge d runs from corner d to the next, and the remainder joins corner 5 back to corner 0.
    // Odd and even edges take different colours so that neighbours can be told apart.
    for (int d = 0; d < 6; ++d) {
      canvas.line(hex[static_cast<std::size_t>(d)], hex[static_cast<std::size_t>((d + 1) % 6)],
                  d % 2 ? Color::hex("4a8fc7") : Color::hex("d9b26a"), 12.0f);
    }
    // Drawn after the thick edges, so the thin outline lies over them instead of being covered.
    canvas.polyline(hex, Color::hex("1b1e24"), 3.0f, true);
    canvas.disc({90, 95}, 28, Color::hex("f5e07a").with_alpha(0.95f));
    canvas.text("$", {FontFace::BOLD, 40, Color::hex("1b1e24")}, {90, 95}, HAlign::CENTRE, VAlign::CENTRE);

    const std::vector<Vec2> route{{220, 150}, {300, 60}, {380, 140}, {460, 50}, {540, 120}};
    canvas.polyline(route, UiTheme::ACCENT, 7.0f);
    // The discs are 10.5 across against a line width of 7, so each stop of the route stands out
    // and the bends are covered.
    for (const Vec2 p : route) canvas.disc(p, 5.25f, UiTheme::ACCENT);
    canvas.circle({650, 95}, 70, Color::hex("ffe066"), 5.0f);
    canvas.arc({650, 95}, 48, -PI / 2, PI, Color::hex("e8503a"), 10.0f);
    canvas.fill_rounded_rect({{760, 40}, {260, 110}}, 24, Color::hex("4ea3e0").with_alpha(0.5f));
    canvas.stroke_rounded_rect({{760, 40}, {260, 110}}, 24, Color::hex("ffffff"), 3.0f);
    canvas.text("2.5", {FontFace::BOLD, 54, Color::hex("ffe066"), 4.0f, Color::black()}, {890, 95},
                HAlign::CENTRE, VAlign::CENTRE);
  }
};

}  // namespace

// The flag is only stored here: there is no tree yet to open the question on.
GalleryScreen::GalleryScreen(bool ask_at_start) : Node("GalleryScreen"), ask_at_start_(ask_at_start) {
  auto& scroll = add<ScrollContainer>("GalleryScroll");
  scroll.set_full_rect();
  auto& column = scroll.add<VBox>("GalleryColumn");
  column.set_padding(48.0f, 56.0f, 48.0f, 72.0f);
  column.set_separation(30.0f);

  auto& title = column.add<Label>("GalleryTitle", "QUILLON · Gallery");
  title.set_font_size(UIScale::f(26));
  title.set_face(FontFace::BOLD);
  title.set_outline(5.0f, Color::hex("0b0d12"));
  title.set_align(HAlign::CENTRE);
  title.set_wrap(true);

  auto& intro = column.add<Label>(
      "GalleryIntro",
      "Every control of the engine on one screen. This paragraph wraps at word boundaries to the width of "
      "the column, and the symbols ♥ ♠ ⛊ » ¤ come from the fallback fonts.");
  intro.set_wrap(true);
  intro.set_color(UiTheme::TEXT_DIM);

  auto& buttons = column.add<HBox>("GalleryButtons");
  auto& plain = buttons.add<Button>("PlainButton", "Button");
  plain.set_tooltip("An ordinary button");
  plain.pressed.connect([this] { report("Plain button pressed"); });
  auto& disabled = buttons.add<Button>("DisabledButton", "Disabled");
  disabled.set_disabled(true);
  auto& icon = buttons.add<Button>("IconButton", "Icon");
  icon.set_icon(TextureCache::shared().get(LockOverlay::ART_PATH));
  icon.set_icon_size(60.0f);
  icon.set_tooltip("A button with an icon");
  auto& round = buttons.add<Button>("RoundButton", "✕");
  round.set_round(true);
  round.set_text_color(UiTheme::DANGER);
  round.set_tooltip("Quit Quillon");

  // The player's real preference, so that a switch flipped here is still flipped next time.
  auto& toggle = column.add<CheckButton>("VibrateSwitch", "Vibrate on button press", Haptics::enabled());
  toggle.toggled.connect([this](bool on) {
    Haptics::set_enabled(on);
    report(on ? "Switch on" : "Switch off");
  });

  // Made before the slider so that the slider's handler can refer to it.
  auto& volume_label = column.add<Label>("VolumeLabel", "Music volume: 70%");
  auto& volume = column.add<Slider>("VolumeSlider", 0.0, 1.0, 0.01);
  // The handler is not connected yet, so this does not reach the label. The 70% written in the
  // label's opening text has to be changed along with this value.
  volume.set_value_quietly(0.7);
  // Rounding is needed because a plain cast cuts downwards: 0.29 times 100 comes out just under 29
  // and would show as 28%.
  volume.value_changed.connect([&volume_label](double value) {
    volume_label.set_text(format("Music volume: %d%%", static_cast<int>(std::lround(value * 100.0))));
  });

  auto& card_panel = column.add<Panel>("SamplePanel", UiTheme::PANEL_RAISED);
  card_panel.set_corner_radius(UiTheme::CORNER);
  card_panel.set_border(UiTheme::ACCENT, 3.0f);
  card_panel.set_custom_minimum_size({0, 120});
  auto& inside = card_panel.add<Label>("SamplePanelText", "A panel with a gold border");
  inside.set_full_rect(20.0f);
  inside.set_align(HAlign::CENTRE);

  // The table has three columns and nine cells: one row of headings and two of numbers. Adding a
  // cell without filling its row would leave the last row short.
  auto& rich = column.add<RichTextLabel>(
      "GalleryRichText",
      "[b]Rich text[/b] in [color=#6fce6a]colour[/color], [i]italics[/i], [b][i]both[/i][/b] and "
      "[code]mono[/code]; cards like 10[color=#d94f4f]♥[/color] A♠; an inline image "
      "[img=44x44]assets/icons/ui_locked.png[/img] and a [url=breakdown]tappable link[/url].\n"
      "[table=3][cell][b]Attack[/b][/cell][cell][b]Cards dealt[/b][/cell][cell][b]Swaps[/b][/cell]"
      "[cell]1[/cell][cell]2[/cell][cell]1[/cell][cell]2[/cell][cell]3[/cell][cell]1[/cell][/table]");
  UIScale::rich_font(rich, 11);
  // The handler receives the target written in the url tag, not the words shown, so a tap here
  // reports "Link breakdown".
  rich.link_clicked.connect([this](const std::string& link) { report("Link " + link); });

  column.add<ShapesSample>("GalleryShapes");

  auto& art = column.add<HBox>("GalleryArt");
  art.set_separation(24.0f);
  // The two tokens differ in their id, so that both paths of the token drawing appear side by
  // side.
  art.add<TokenSample>("TokenWithArt", SAMPLE_CHARACTER, "G", Color::hex("e8503a"));
  art.add<TokenSample>("TokenFallback", MISSING_CHARACTER, "M", Color::hex("4ea3e0"));
  auto& locked = art.add<TextureRect>("LockedCard", CharacterArt::character_card(SAMPLE_CHARACTER));
  locked.set_custom_minimum_size({170, 240});
  // The card itself is dimmed to 35% opacity under its lock, next to the same card shown open.
  locked.set_modulate(Color(1, 1, 1, 0.35f));
  auto& lock = LockOverlay::attach_to(locked, "Gallery");
  lock.show_lock(true);
  auto& open_card = art.add<TextureRect>("OpenCard", CharacterArt::character_card(SAMPLE_CHARACTER));
  open_card.set_custom_minimum_size({170, 240});
  // The report is handed to the slide as its callback rather than made directly. The step is
  // copied into it, as the outer handler may have returned by then, and is printed with its sign,
  // so 1 reads "+1".
  Swipe::attach(open_card, [this, &open_card](int step) {
    Swipe::slide(open_card, step, [this, step] { report(format("Swiped %+d", step)); });
  });
  // The same size as the two cards beside it, so the row stays even.
  auto& empty_card = art.add<Panel>("EmptyCard", UiTheme::PANEL);
  empty_card.set_border(UiTheme::BORDER, 2.0f);
  empty_card.set_corner_radius(12.0f);
  empty_card.set_custom_minimum_size({170, 240});
  empty_card.set_mouse_filter(MouseFilter::IGNORE);

  auto& strip = column.add<Panel>("LogStrip", Color(0, 0, 0, 0.35f));
  strip.set_custom_minimum_size({0, 170});
  strip.set_corner_radius(10.0f);
  strip.set_mouse_filter(MouseFilter::PASS);
  auto& log_scroll = strip.add<ScrollContainer>("LogScroll");
  log_scroll.set_full_rect(12.0f);
  log_scroll.set_scroll_bar_visible(false);
  log_scroll.set_whole_lines(true);
  auto& log_lines = log_scroll.add<VBox>("LogLines");
  log_lines.set_separation(4.0f);
  // The tile count cycles through 2, 3 and 1: round 1 gives 1 % 3 + 1 = 2, round 2 gives 3 and
  // round 3 gives 1. The number in the name keeps each line's name distinct.
  for (int i = 1; i <= 8; ++i) {
    auto& line = log_lines.add<RichTextLabel>(
        format("LogLine%d", i),
        format("Round %d: [color=#e8503a]Wild Bill[/color] moves %d tiles", i, i % 3 + 1));
    UIScale::rich_font(line, 10);
  }
  // Comes after the lines are added, so that the end is the end of the whole log.
  log_scroll.scroll_to_end();

  auto& ask_button = column.add<Button>("AskButton", "Ask a question");
  ask_button.pressed.connect([this] { ask(); });

  // Kept for report, which writes each event here. The column owns the label.
  status_ = &column.add<Label>("GalleryStatus", "Nothing pressed yet");
  status_->set_color(UiTheme::ACCENT);
  status_->set_align(HAlign::CENTRE);
}

// The flag is not cleared, so entering a tree again asks again.
void GalleryScreen::entered_tree() {
  if (ask_at_start_) ask();
}

// Returns null when the screen is in no tree. Otherwise each call opens a new panel, which belongs
// to the tree; the pointer is only lent to the caller and must not be deleted.
ConfirmPanel* GalleryScreen::ask() {
  if (tree() == nullptr) return nullptr;
  auto& panel = tree()->open<ConfirmPanel>("Quit Quillon?", "The game will close. Your progress is kept.",
                                           "Quit", "Stay", true);
  panel.confirmed.connect([this] { report("Confirmed"); });
  panel.cancelled.connect([this] { report("Cancelled"); });
  return &panel;
}

// The event is remembered even when there is no status label to show it, so last_event_ does not
// depend on the layout.
void GalleryScreen::report(const std::string& event) {
  last_event_ = event;
  if (status_ != nullptr) status_->set_text(event);
}

}  // namespace quillon
