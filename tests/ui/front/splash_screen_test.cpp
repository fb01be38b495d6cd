/*
 * Checks the timing of the splash screen against its version check, using an HTTP client that
 * keeps the request open until the test answers. The screen holds for about five seconds, then
 * leaves at once or first offers a newer release, and in both cases goes on to the sign-in screen.
 * Tests place the answer before or after the end of the hold and count how often the screen
 * reports having left.
 */
#include "ui/front/splash_screen.hpp"

#include <gtest/gtest.h>

#include "core/online/http_client.hpp"
#include "support/front_fixture.hpp"
#include "ui/front/sign_in_screen.hpp"

namespace quillon::testing {
namespace {

// Holds the one request until the test answers it.
class HeldHttpClient : public HttpClient {
 public:
  // Returning true reports the request as started. There is a single slot, so a second call before
  // answer() would replace the waiting callback.
  bool get(const std::string& /*url*/, double /*timeout*/, Callback callback) override {
    ++requests;
    pending = std::move(callback);
    return true;
  }
  // The slot is emptied before the callback runs, so a request made from inside it is kept and not
  // wiped afterwards. With nothing pending the call has no effect.
  void answer(bool transferred, const std::string& body) {
    Response response;
    response.transferred = transferred;
    response.status = transferred ? 200 : 0;
    response.body = body;
    auto call = std::move(pending);
    pending = nullptr;
    if (call) call(response);
  }
  int requests = 0;
  Callback pending;
};

// Both channels are newer than the 1.2.0 set in open_splash(), and their versions and addresses
// differ, so a test can tell which entry was used.
constexpr const char* MANIFEST =
    R"({"stable": {"version": "1.3.0", "url": "https://quillon.game/get"},
        "beta": {"version": "1.4.0-rc", "url": "https://quillon.game/beta"}})";

class SplashScreenTest : public FrontTest {
 protected:
  // Each call makes a new client and hands it to the splash screen, so the pointer refers to the
  // latest one only. The URL opener records the address and reports success instead of opening
  // anything.
  SplashScreen& open_splash(bool beta = false) {
    auto owned = std::make_unique<HeldHttpClient>();
    client = owned.get();
    VersionCheck::Settings settings;
    settings.version = "1.2.0";
    settings.beta = beta;
    auto& splash = harness.open<SplashScreen>(std::move(owned), settings);
    splash.left.connect([this] { ++left; });
    splash.set_url_opener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    return splash;
  }
  HeldHttpClient* client = nullptr;
  int left = 0;
  std::vector<std::string> opened;
};

TEST_F(SplashScreenTest, AFailedCheckGoesStraightOnAfterTheHold) {
  auto& splash = open_splash();
  EXPECT_EQ(client->requests, 1);
  EXPECT_EQ(harness.text("SplashVersion"), "v1.2.0");
  client->answer(false, "");
  // 4.9 and then 0.2 seconds bracket the end of the hold: still waiting at 4.9, leaving by 5.1.
  harness.run_for(4.9);
  EXPECT_FALSE(splash.is_leaving()) << "taps and early answers do not shorten the hold";
  harness.run_for(0.2);
  EXPECT_TRUE(splash.is_leaving());
  EXPECT_EQ(harness.find("ConfirmPanel"), nullptr) << "no offer";
  harness.run_for(0.6);
  EXPECT_NE(screen_as<SignInScreen>(), nullptr);
  // The extra time would expose a second report of leaving.
  harness.run_for(2.0);
  EXPECT_EQ(left, 1);
}

TEST_F(SplashScreenTest, ANewerReleaseIsOfferedAndEitherButtonGoesOn) {
  for (const bool take_it : {false, true}) {
    SCOPED_TRACE(take_it ? "Get it" : "Not now");
    // Both rounds share one fixture, so the counter and the list have to start afresh.
    left = 0;
    opened.clear();
    open_splash();
    harness.run_for(4.9);
    // An answer at 4.9 seconds is still in time, and the offer is up by 5.1.
    client->answer(true, MANIFEST);
    harness.run_for(0.2);
    EXPECT_EQ(harness.text("ConfirmTitle"), "Quillon 1.3.0 is out");
    EXPECT_EQ(harness.text("ConfirmBody"),
              "You are on 1.2.0. Opening the download page will take you out of the game; the new build installs "
              "over this one and keeps your progress.");
    harness.tap(take_it ? "ConfirmButton" : "CancelButton");
    harness.run_for(0.6);
    EXPECT_NE(screen_as<SignInScreen>(), nullptr);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(opened.size(), take_it ? 1u : 0u);
  }
  // The list holds only the last round, the one that accepted the offer.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.front(), "https://quillon.game/get");
}

TEST_F(SplashScreenTest, ABetaBuildIsOfferedTheBetaAndTheBackActionGoesOn) {
  open_splash(true);
  client->answer(true, MANIFEST);
  harness.run_for(5.1);
  EXPECT_EQ(harness.text("ConfirmTitle"), "Quillon 1.4.0-rc is out");
  EXPECT_NE(harness.text("ConfirmBody").find("the new beta installs over this one"), std::string::npos);
  harness.cancel();
  harness.run_for(0.6);
  EXPECT_NE(screen_as<SignInScreen>(), nullptr);
  EXPECT_EQ(left, 1);
}

TEST_F(SplashScreenTest, AnAnswerAfterTheHoldIsNotOffered) {
  auto& splash = open_splash();
  harness.run_for(5.05);
  ASSERT_TRUE(splash.is_leaving());
  // The splash screen is still fading out here, so the client it owns can still be answered.
  client->answer(true, MANIFEST);
  EXPECT_TRUE(splash.offered_version().empty());
  harness.run_for(0.6);
  EXPECT_EQ(harness.find("ConfirmPanel"), nullptr);
  EXPECT_NE(screen_as<SignInScreen>(), nullptr);
}

}  // namespace
}  // namespace quillon::testing
