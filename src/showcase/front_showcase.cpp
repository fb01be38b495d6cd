/*
 * Makes each screen by name and brings it to the moment to picture. Each branch of make switches
 * to the shot profile first, then puts the account, credits, unlocks or saved match in place, and
 * only then builds the screen, so the screen finds that state when it is constructed. What can
 * only be done inside the scene tree, such as opening a panel, scrolling or running time forward,
 * is passed as a function to a wrapper node that runs it once on its first frame. The menu
 * pictures share one helper that signs in, clears the saved match and fixes the order of these
 * steps.
 */
#include "showcase/front_showcase.hpp"

#include <fstream>
#include <functional>

#include "ai/live_match.hpp"
#include "core/journal/journal_store.hpp"
#include "core/match/game_state.hpp"
#include "core/rules/character.hpp"
#include "engine/text_field.hpp"
#include "ui/front/seed_panel.hpp"

#include "core/account/device_auth.hpp"
#include "core/base/seed_code.hpp"
#include "core/account/user_session.hpp"
#include "core/online/http_client.hpp"
#include "core/platform/main_thread_queue.hpp"
#include "core/profile/achievements.hpp"
#include "core/profile/character_unlocks.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/powerup_unlocks.hpp"
#include "core/profile/unlock_store.hpp"
#include "engine/node.hpp"
#include "engine/scene_tree.hpp"
#include "showcase/board_preview_screen.hpp"
#include "showcase/shot_profile.hpp"
#include "ui/front/achievements_screen.hpp"
#include "ui/front/how_to_play.hpp"
#include "engine/scroll_container.hpp"
#include "ui/front/main_menu.hpp"
#include "ui/front/settings_panel.hpp"
#include "ui/front/sign_in_screen.hpp"
#include "ui/front/splash_screen.hpp"
#include "ui/front/store_panel.hpp"

namespace quillon {
namespace {

// A client for pictures: no network, and at most the one manifest it was given.
class ShotHttpClient : public HttpClient {
 public:
  // An empty manifest makes the client act as if no request could be started.
  explicit ShotHttpClient(std::string manifest) : manifest_(std::move(manifest)) {}
  // Returns false without ever calling the callback when there is no manifest. Otherwise the url
  // is ignored and the answer is posted to the main thread's queue, so the callback runs after get
  // has returned. The response is captured by value because the local one is gone by then.
  bool get(const std::string& /*url*/, double /*timeout*/, Callback callback) override {
    if (manifest_.empty()) return false;
    Response response;
    response.transferred = true;
    response.status = 200;
    response.body = manifest_;
    MainThreadQueue::shared().post([callback, response] { callback(response); });
    return true;
  }

 private:
  std::string manifest_;
};

// Brings the balance to the given amount by banking only the difference: with 100 in the wallet
// and 350 asked for, it banks 250. The account is adopted before the wallet is read.
void sign_in_with_credits(int credits) {
  ShotProfile::use();
  UserSession::adopt({{"id", "g-shot-player"}, {"kind", "play_games"}, {"display_name", "Ada"}});
  CreditWallet::bank(credits - CreditWallet::balance());
}

// Holds the screen and runs one set-up step on its first frame, when the screen is in
// the tree and may open overlays.
class ShotStage : public Node {
 public:
  ShotStage(std::unique_ptr<Node> screen, std::function<void(Node&)> first_frame)
      : Node("ShotStage"), first_frame_(std::move(first_frame)) {
    set_full_rect();
    // Ownership passes to the child list; the pointer kept here only serves to hand the screen to
    // the step.
    screen_ = add_child(std::move(screen));
  }

 protected:
  void update(double /*seconds*/) override {
    if (!first_frame_) return;
    // The step is moved out and the member emptied before the call, so an update reached from
    // inside the step cannot run it again. The explicit nullptr is needed because a moved-from
    // std::function is not guaranteed to be empty.
    auto run = std::move(first_frame_);
    first_frame_ = nullptr;
    run(*screen_);
  }

 private:
  Node* screen_ = nullptr;
  // Empty once the step has run, which is how update knows there is nothing left to do.
  std::function<void(Node&)> first_frame_;
};

std::unique_ptr<Node> staged(std::unique_ptr<Node> screen, std::function<void(Node&)> first_frame) {
  return std::make_unique<ShotStage>(std::move(screen), std::move(first_frame));
}

// The shot account's unfinished match, some rounds in: each turn of the player one step to
// the first tile it can reach, every fight left to the computer's rules.
void leave_a_match_unfinished(int rounds) {
  // The match is started under the id of the signed-in account, the same id whose journal
  // menu_with has just discarded, so the account must be adopted before this runs.
  LiveMatch::Options options;
  options.account = UserSession::account_id();
  LiveMatch::Setup setup;
  // Seed and seats are fixed, so the saved match does not depend on the seed given to make.
  setup.seed = 20240611;
  setup.seats = {{"wild_bill", false}, {"alice", true}, {"nyx_9", true}, {"fabe", true}};
  LiveMatch::Made made = LiveMatch::start(options, setup);
  if (!made.match) return;
  MatchFlow& flow = made.match->flow();
  const GameState& state = made.match->state();
  // Each pass answers one decision. The loop ends as soon as the round number reaches the one
  // asked for, so 6 stops on entering round six; the 400 passes are a ceiling in case the match
  // never gets that far.
  for (int guard = 0; guard < 400 && state.round_number() < rounds && !state.finished(); ++guard) {
    flow.run_until_player();
    switch (flow.next()) {
      case MatchFlow::Next::REFUSAL: flow.answer_refusal(false); break;
      case MatchFlow::Next::RING: flow.answer_ring(false); break;
      case MatchFlow::Next::PLAYER_FIGHT: flow.fight_auto(); break;
      case MatchFlow::Next::FIGHT_OVER: flow.leave_fight(); break;
      case MatchFlow::Next::PLAYER_TURN: {
        // A turn with a move takes at least two passes: one moves, and a later one finds the move
        // made and ends the turn. A fight or ring question raised by the move is answered in the
        // passes between.
        if (state.moved_this_turn() || flow.turn_is_spent()) {
          flow.end_turn();
          break;
        }
        const Character& me = *state.active_character();
        bool moved = false;
        // The player's own tile is skipped because staying put is no step. A move the flow refuses
        // leads on to the next tile, and if none is accepted the turn is ended so that the match
        // still advances.
        for (const auto& entry : state.legal_moves()) {
          if (entry.coord != me.coord() && flow.move(entry.coord)) {
            moved = true;
            break;
          }
        }
        if (!moved) flow.end_turn();
        break;
      }
      // Leaves the whole function, not just the switch: whatever else the flow reports, the match
      // is left as it stands.
      default: return;
    }
  }
}

// A journal written by a later version of the game, which this one cannot read.
void leave_an_unreadable_match() {
  // The text goes straight to the store's path, replacing what was there. The temporary stream
  // closes at the end of the statement, so the file is complete before the menu is built.
  const std::string path = JournalStore(UserSession::account_id()).path();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "quillon match journal 7\nrules 3\n";
}

// The order matters: sign in, discard the old journal, run `before`, build the menu, and run
// `then` on the first frame. A match left by `before` would be lost if the discard came later. The
// cast holds because the staged screen is the MainMenu made in the same statement.
std::unique_ptr<Node> menu_with(std::function<void(MainMenu&)> then, const std::function<void()>& before = {}) {
  sign_in_with_credits(350);
  JournalStore(UserSession::account_id()).discard();
  if (before) before();
  return staged(std::make_unique<MainMenu>(), [then](Node& screen) { then(static_cast<MainMenu&>(screen)); });
}

}  // namespace

// Each name here has its own test in make; a name added to only one of the two is either never
// listed or gives null.
std::vector<std::string> FrontShowcase::screen_names() {
  return {"splash",           "update_offer",   "signin",         "menu",
          "menu_locked",      "menu_quit",      "store_powerups", "store_characters",
          "store_focus",      "settings_menu",  "settings_match", "settings_delete",
          "how_to_play",      "how_to_play_scrolled", "achievements",
          "menu_continue",    "menu_saved_refused", "menu_seed",    "menu_seed_refused",
          "settings_match_daily"};
}

// The seed matters to "settings_match" alone; the other screens come out the same for any seed.
std::unique_ptr<Node> FrontShowcase::make(const std::string& name, std::uint64_t seed) {
  if (name == "splash" || name == "update_offer") {
    ShotProfile::use();
    const std::string manifest =
        name == "splash" ? "" : R"({"stable": {"version": "9.9.0", "url": "https://quillon.game/download"}})";
    // The offered 9.9.0 is compared with a version that must not be empty, so 1.0.0 stands in when
    // the build gives none.
    VersionCheck::Settings settings;
    if (settings.version.empty()) settings.version = "1.0.0";
    auto splash = std::make_unique<SplashScreen>(std::make_unique<ShotHttpClient>(manifest), settings);
    // The plain splash is run forward by its fade-in, the update offer by the hold time.
    const double ahead = name == "splash" ? SplashScreen::FADE_IN : SplashScreen::HOLD_SECONDS;
    return staged(std::move(splash), [ahead](Node& screen) { screen.update_tree(ahead); });
  }
  if (name == "signin") {
    ShotProfile::use();
    // Comes after the switch of profile, so it is the made-up one that is signed out.
    UserSession::sign_out();
    return staged(std::make_unique<SignInScreen>(), [](Node& screen) { screen.update_tree(SignInScreen::FADE_IN); });
  }
  if (name == "menu") return menu_with([](MainMenu&) {});
  if (name == "menu_locked") {
    return menu_with([](MainMenu& menu) {
      const auto& roster = menu.roster();
      // The index of the first locked character is handed over as the step, counted from the front
      // of the roster. With none locked the menu stays as it opened.
      for (std::size_t i = 0; i < roster.size(); ++i) {
        if (!CharacterUnlocks::is_unlocked(roster[i])) {
          menu.step_character(static_cast<int>(i));
          return;
        }
      }
    });
  }
  if (name == "menu_continue") return menu_with([](MainMenu&) {}, [] { leave_a_match_unfinished(6); });
  if (name == "menu_saved_refused") return menu_with([](MainMenu&) {}, leave_an_unreadable_match);
  if (name == "menu_seed" || name == "menu_seed_refused") {
    // The name is captured by value, since these functions run after make has returned. The short
    // delay lets the seed panel join the tree before its field is looked up, and nothing is typed
    // if no such text field is found.
    return menu_with([name](MainMenu& menu) {
      menu.open_seed_entry();
      menu.after(0.05, [&menu, name] {
        auto* field = dynamic_cast<TextField*>(menu.tree()->top_overlay()->find("SeedField"));
        if (field != nullptr) field->insert(name == "menu_seed" ? "14 698 244 040 341 495 200" : "12-34");
      });
    });
  }
  if (name == "menu_quit") return menu_with([](MainMenu& menu) { menu.ask_to_quit(); });
  if (name == "store_powerups") return menu_with([](MainMenu& menu) { menu.open_store(""); });
  if (name == "store_characters") {
    // Opened directly rather than through open_store, because changing the tab needs the panel
    // itself.
    return menu_with([](MainMenu& menu) {
      auto& store = menu.tree()->open<StorePanel>();
      store.show_tab(StorePanel::Tab::CHARACTERS);
    });
  }
  if (name == "store_focus") return menu_with([](MainMenu& menu) { menu.open_store("alice"); });
  if (name == "settings_menu") return menu_with([](MainMenu& menu) { menu.open_settings(); });
  if (name == "settings_delete") {
    return menu_with([](MainMenu& menu) {
      // The delayed call holds a reference to this panel, so it must stay open until then.
      auto& panel = menu.tree()->open<SettingsPanel>(true);
      // The panel joins the tree at the end of this frame; its question comes after.
      menu.after(0.05, [&panel] { panel.ask_to_delete(); });
    });
  }
  if (name == "settings_match") {
    ShotProfile::use();
    // Board and panel get the same seed, so the settings shown belong to the match behind them.
    return staged(std::make_unique<BoardPreviewScreen>(seed),
                  [seed](Node& screen) { screen.tree()->open<SettingsPanel>(false, seed); });
  }
  if (name == "settings_match_daily") {
    ShotProfile::use();
    // Over a plain backdrop: the panel is the picture.
    auto backdrop = std::make_unique<Node>("MatchBackdrop");
    backdrop->set_full_rect();
    // The day's seed and the date text name the same day and must be changed together.
    return staged(std::move(backdrop), [](Node& screen) {
      screen.tree()->open<SettingsPanel>(false, SeedCode::of_day({2024, 6, 11}), "2024-06-11");
    });
  }
  if (name == "achievements") {
    // This device's account some way along: a few feats, some of the steps of others.
    ShotProfile::use();
    UserSession::adopt({{"id", DeviceAuth::ACCOUNT_ID}, {"kind", DeviceAuth::KIND}, {"display_name", "Player"}});
    // Banks the difference to 900, before the purchases below.
    CreditWallet::bank(900 - CreditWallet::balance());
    for (const char* id : {"kael_vorne", "alice", "fabe"}) CharacterUnlocks::purchase(id);
    PowerupUnlocks::purchase("engage");
    for (const char* key : {"first_combat_win", "first_match_win", "second_character", "ring_bearer"}) {
      Achievements::award(key);
    }
    // Three characters are entered as having won, and the store is saved only when set_value
    // reports true.
    if (UnlockStore::config().set_value(DeviceAuth::ACCOUNT_ID, Achievements::WON_WITH_KEY,
                                        SettingsValue::string_list({"wild_bill", "nyx_9", "alice"}))) {
      UnlockStore::save();
    }
    return std::make_unique<AchievementsScreen>();
  }
  if (name == "how_to_play" || name == "how_to_play_scrolled") {
    ShotProfile::use();
    auto page = std::make_unique<HowToPlay>();
    if (name == "how_to_play") return page;
    return staged(std::move(page), [](Node& screen) {
      // Far enough down to show the terrain legend, which the first frame's layout placed.
      auto& scroll = static_cast<HowToPlay&>(screen).scroll();
      // A share of the greatest scroll rather than a fixed distance follows the page when its
      // length changes: a maximum of 1000 gives 420.
      scroll.set_scroll(scroll.max_scroll() * 0.42f);
    });
  }
  return nullptr;
}

}  // namespace quillon
