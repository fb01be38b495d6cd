// The three ways to sign in, each taken through a whole life on the device: signing in
// through its provider, earning, banking, spending, signing out and back in, and deleting
// everything. Only the guest keeps nothing; the device's own account earns like a Google
// Play Games account.

#include <gtest/gtest.h>

#include "core/settings/settings_file.hpp"

#include <memory>
#include <string>
#include <vector>

#include "core/account/device_auth.hpp"
#include "core/account/guest_auth.hpp"
#include "core/account/play_games_auth.hpp"
#include "core/base/clock.hpp"
#include "core/platform/game_services_plugin.hpp"
#include "core/platform/plugin_registry.hpp"
#include "core/profile/account_deletion.hpp"
#include "core/profile/achievements.hpp"
#include "core/profile/character_unlocks.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/profile/powerup_unlocks.hpp"
#include "support/accounts_fixture.hpp"

namespace quillon {
namespace {

// Signs in the same player, "g-ada", whenever asked.
class AnsweringGameServices : public GameServicesPlugin {
 public:
  bool is_available() const override { return true; }
  void sign_in() override { sign_in_finished.emit(true, "g-ada", "Ada", ""); }
};

class AccountKindsTest : public testing::AccountsTest {
 protected:
  AccountKindsTest() { PluginRegistry::add(GameServicesPlugin::NAME, std::make_shared<AnsweringGameServices>()); }
  ~AccountKindsTest() override { PluginRegistry::remove(GameServicesPlugin::NAME); }

  // Signs in through the provider as the sign-in screen does.
  static void sign_in_with(AuthProvider& provider) {
    bool adopted = false;
    const std::size_t connection =
        provider.completed.connect([&](bool success, const AccountRecord& account, const std::string& reason) {
          ASSERT_TRUE(success) << reason;
          adopted = UserSession::adopt(account);
        });
    provider.begin();
    provider.completed.disconnect(connection);
    ASSERT_TRUE(adopted);
  }
};

struct Kind {
  const char* name;
  std::unique_ptr<AuthProvider> (*make)();
  bool earns;
};

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> list = {
      {"play_games", [] { return std::unique_ptr<AuthProvider>(new PlayGamesAuth); }, true},
      {"device", [] { return std::unique_ptr<AuthProvider>(new DeviceAuth); }, true},
      {"guest", [] { return std::unique_ptr<AuthProvider>(new GuestAuth); }, false},
  };
  return list;
}

TEST_F(AccountKindsTest, EveryKindSignsInEarnsSignsOutAndIsDeletedByItsOwnRules) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    ASSERT_TRUE(AccountDeletion::delete_everything());
    Clock::set_fixed(NOW);
    auto provider = kind.make();
    ASSERT_TRUE(provider->is_available());
    sign_in_with(*provider);
    EXPECT_EQ(UserSession::kind(), kind.name);
    EXPECT_EQ(UserSession::is_guest(), !kind.earns);
    EXPECT_EQ(CreditWallet::can_earn(), kind.earns);

    // Credits found in a match, and an achievement's reward.
    EXPECT_EQ(CreditWallet::bank(150), kind.earns ? 150 : 0);
    EXPECT_TRUE(Achievements::award("first_match_win")) << "every kind earns achievements";
    EXPECT_EQ(CreditWallet::balance(), kind.earns ? 170 : 0);
    EXPECT_EQ(CreditWallet::lifetime_earned(), kind.earns ? 170 : 0);

    // Spending on a character and a card, then plainly.
    EXPECT_EQ(CharacterUnlocks::blocked_reason("kael_vorne"), kind.earns ? "" : "Credits need an account");
    EXPECT_EQ(CharacterUnlocks::purchase("kael_vorne"), kind.earns);
    EXPECT_EQ(PowerupUnlocks::blocked_reason("engage"), kind.earns ? "Need 430 more credits" : "Credits need an account");
    EXPECT_EQ(CreditWallet::spend(50), kind.earns);
    EXPECT_EQ(CreditWallet::balance(), kind.earns ? 20 : 0);
    EXPECT_EQ(CreditWallet::lifetime_earned(), kind.earns ? 170 : 0) << "spending lowers only the balance";

    // Signing out leaves everything where it is; signing in again brings an account back,
    // but a guest always starts a new one.
    const std::string first_id = UserSession::account_id();
    UserSession::sign_out();
    EXPECT_EQ(CreditWallet::balance(), 0);
    EXPECT_FALSE(CharacterUnlocks::is_unlocked("kael_vorne"));
    UserSession::forget_cache();
    CreditWallet::forget_cache();
    UnlockStore::forget_cache();
    Clock::set_fixed(NOW + 60);  // a guest made in the same second could draw the same number
    sign_in_with(*kind.make());
    EXPECT_EQ(UserSession::account_id() == first_id, kind.earns);
    EXPECT_EQ(CreditWallet::balance(), kind.earns ? 20 : 0);
    EXPECT_EQ(CharacterUnlocks::is_unlocked("kael_vorne"), kind.earns);
    EXPECT_EQ(Achievements::is_earned("first_match_win"), kind.earns);

    // Deleting everything forgets the account: the same provider then starts from nothing.
    ASSERT_TRUE(AccountDeletion::delete_everything());
    EXPECT_FALSE(UserSession::has_session());
    for (const auto& path : AccountDeletion::paths()) EXPECT_FALSE(std::filesystem::exists(path)) << path;
    sign_in_with(*kind.make());
    EXPECT_EQ(CreditWallet::balance(), 0);
    EXPECT_EQ(CreditWallet::lifetime_earned(), 0);
    EXPECT_FALSE(CharacterUnlocks::is_unlocked("kael_vorne"));
    EXPECT_FALSE(Achievements::is_earned("first_match_win"));
  }
}

TEST_F(AccountKindsTest, TheDeviceAccountAfterAGuestIsANewAccountAndTheGuestKeepsItsOwn) {
  GuestAuth guest;
  sign_in_with(guest);
  const std::string guest_id = UserSession::account_id();
  ASSERT_TRUE(Achievements::award("first_combat_win"));
  ASSERT_TRUE(UnlockStore::record(guest_id, "meta:marker"));

  DeviceAuth device;
  sign_in_with(device);
  EXPECT_EQ(UserSession::account_id(), DeviceAuth::ACCOUNT_ID);
  EXPECT_EQ(UserSession::display_name(), "Player");
  EXPECT_FALSE(Achievements::is_earned("first_combat_win")) << "a guest's progress does not move";
  EXPECT_EQ(CreditWallet::balance(), 0);
  EXPECT_EQ(CreditWallet::bank(30), 30);
  EXPECT_TRUE(UnlockStore::owns(guest_id, "meta:marker")) << "and is not touched either";
  EXPECT_EQ(storage.read("QUILLON_WALLET.cfg"), SettingsFile::seal("[device]\nbalance=30\nlifetime_earned=30\n"));
}

}  // namespace
}  // namespace quillon
