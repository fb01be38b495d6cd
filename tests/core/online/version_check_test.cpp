/*
 * Drives VersionCheck through a whole check without a network. A test starts the check, the fake
 * client keeps the callback, answer() posts it to the shared main-thread queue, and pump() runs
 * it, which makes the check emit finished and fills in the fixture's report. Nothing is reported
 * before the pump, except when the request cannot be sent, where start() itself reports. The last
 * test covers the version comparison alone.
 */
#include "core/online/version_check.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/online/http_client.hpp"
#include "core/platform/main_thread_queue.hpp"

namespace quillon {
namespace {

// Answers each request through the main-thread queue, as the real client does.
class FakeHttpClient : public HttpClient {
 public:
  // A refused request is still counted and its address recorded, but its callback is dropped, so
  // pending stays as it was and there is nothing to answer.
  bool get(const std::string& url, double timeout_seconds, Callback callback) override {
    ++requests;
    last_url = url;
    last_timeout = timeout_seconds;
    if (refuse) return false;
    pending = std::move(callback);
    return true;
  }
  void answer(Response response) {
    ASSERT_TRUE(pending);
    // A moved-from callback has no promised state, so pending is cleared by hand; a second
    // answer() without a new request then fails the assertion above. The posted task holds its own
    // copies of callback and response, because it runs after this call has returned.
    auto callback = std::move(pending);
    pending = nullptr;
    MainThreadQueue::shared().post([callback, response] { callback(response); });
  }
  void answer_ok(const std::string& body) { answer({true, 200, body, ""}); }

  bool refuse = false;
  int requests = 0;
  std::string last_url;
  double last_timeout = 0.0;
  Callback pending;
};

struct Report {
  int calls = 0;
  bool newer = false;
  std::string latest;
  std::string url;
};

class VersionCheckTest : public ::testing::Test {
 protected:
  // The queue is shared by the whole process, so a task left over from one test would run in the
  // next. Pumping here runs it while client and report still exist, since members are destroyed
  // after this body.
  ~VersionCheckTest() override { MainThreadQueue::shared().pump(); }

  std::unique_ptr<VersionCheck> make(const std::string& version = "1.4.2", bool beta = false) {
    VersionCheck::Settings settings;
    settings.version = version;
    settings.beta = beta;
    auto check = std::make_unique<VersionCheck>(client, settings);
    // Connected before the caller can start the check, because a request that cannot be sent is
    // reported from within start().
    check->finished.connect([this](bool newer, const std::string& latest, const std::string& url) {
      ++report.calls;
      report.newer = newer;
      report.latest = latest;
      report.url = url;
    });
    return check;
  }

  // Runs one check to its end against the given body.
  Report run(const std::string& body, const std::string& version = "1.4.2", bool beta = false) {
    // Cleared so the count covers this run alone. The report is returned by value, which lets a
    // test keep an earlier result while it runs another check.
    report = {};
    auto check = make(version, beta);
    check->start();
    client.answer_ok(body);
    MainThreadQueue::shared().pump();
    return report;
  }

  FakeHttpClient client;
  Report report;
};

TEST_F(VersionCheckTest, AsksTheManifestOnceWithTheFourSecondTimeOut) {
  auto check = make();
  check->start();
  // A second start while the first request is still unanswered must not send another.
  check->start();
  EXPECT_EQ(client.requests, 1);
  EXPECT_EQ(client.last_url, VersionCheck::MANIFEST_URL);
  EXPECT_DOUBLE_EQ(client.last_timeout, 4.0);
  EXPECT_TRUE(HttpClient::is_https_address(VersionCheck::MANIFEST_URL));
  EXPECT_TRUE(HttpClient::is_https_address(VersionCheck::FALLBACK_PAGE));
}

TEST_F(VersionCheckTest, FinishesOnTheMainThreadOnlyWhenTheQueueIsPumped) {
  auto check = make();
  check->start();
  client.answer_ok(R"({"stable": {"version": "1.5.0", "url": "https://example.org/get"}})");
  EXPECT_EQ(report.calls, 0);
  EXPECT_FALSE(check->is_finished());
  MainThreadQueue::shared().pump();
  EXPECT_EQ(report.calls, 1);
  EXPECT_TRUE(report.newer);
  EXPECT_EQ(report.latest, "1.5.0");
  EXPECT_EQ(report.url, "https://example.org/get");
  EXPECT_TRUE(check->is_finished());
  EXPECT_EQ(check->finished.listener_count(), 0u) << "listeners are let go after the one report";
}

TEST_F(VersionCheckTest, ReadsTheBuildsOwnChannel) {
  const std::string manifest =
      R"({"stable": {"version": "1.4.2"}, "beta": {"version": "1.5.0-rc1", "url": "https://quillon.game/beta"}})";
  const auto stable = run(manifest, "1.4.2", false);
  EXPECT_FALSE(stable.newer);
  EXPECT_EQ(stable.latest, "1.4.2");
  EXPECT_EQ(stable.url, VersionCheck::FALLBACK_PAGE) << "no url in the channel";
  const auto beta = run(manifest, "1.4.2", true);
  EXPECT_TRUE(beta.newer);
  EXPECT_EQ(beta.latest, "1.5.0-rc1");
  EXPECT_EQ(beta.url, "https://quillon.game/beta");
}

TEST_F(VersionCheckTest, AnOlderOrEqualReleaseOrAMissingVersionIsNoUpdate) {
  const auto older = run(R"({"stable": {"version": "1.3.9"}})");
  EXPECT_EQ(older.calls, 1);
  EXPECT_FALSE(older.newer);
  EXPECT_EQ(older.latest, "1.3.9");
  EXPECT_FALSE(run(R"({"stable": {"version": "1.4.2.0"}})").newer);
  EXPECT_FALSE(run(R"({"stable": {"version": "9.9"}})", "").newer) << "a build without a version";
  // The version is a JSON number and not a string, which is treated as no version at all.
  const auto no_version = run(R"({"stable": {"version": 2}})");
  EXPECT_FALSE(no_version.newer);
  EXPECT_EQ(no_version.latest, "");
}

TEST_F(VersionCheckTest, OnlyAnHttpsPageFromTheManifestIsEverOffered) {
  // Each page has another scheme, no host, or a space in it. The update itself is still announced;
  // only the page is replaced by the fallback.
  for (const std::string page :
       {"http://quillon.game/get", "javascript:alert(1)", "file:///etc/passwd", "https://",
        "https:///path", "https://evil.example/a b", "intent://x"}) {
    const auto result =
        run(R"({"stable": {"version": "2.0", "url": )" + nlohmann::json(page).dump() + "}}");
    EXPECT_TRUE(result.newer) << page;
    EXPECT_EQ(result.url, VersionCheck::FALLBACK_PAGE) << page;
  }
  // The scheme is matched in any case, and the address is handed on exactly as it was spelled.
  EXPECT_EQ(run(R"({"stable": {"version": "2.0", "url": "HTTPS://Quillon.Game/x"}})").url,
            "HTTPS://Quillon.Game/x");
}

TEST_F(VersionCheckTest, EveryFailureReportsNoUpdateWithEmptyStrings) {
  // The 404 carries a well-formed manifest with a higher version, so it is the status that must
  // rule it out. The later rows cover text that is not JSON, a top level that is not an object, a
  // manifest without the stable channel, a channel that is not an object, and bytes that are not
  // valid UTF-8.
  const std::vector<HttpClient::Response> failures = {
      {false, 0, "", "Couldn't connect"},
      {true, 404, R"({"stable": {"version": "9.0"}})", ""},
      {true, 200, "not json", ""},
      {true, 200, "[1, 2]", ""},
      {true, 200, R"({"beta": {"version": "9.0"}})", ""},
      {true, 200, R"({"stable": "9.0"})", ""},
      {true, 200, "\xff\xfe{}", ""},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.body);
    report = {};
    auto check = make();
    check->start();
    client.answer(failure);
    MainThreadQueue::shared().pump();
    EXPECT_EQ(report.calls, 1);
    EXPECT_FALSE(report.newer);
    EXPECT_EQ(report.latest, "");
    EXPECT_EQ(report.url, "");
  }
}

TEST_F(VersionCheckTest, ARequestThatCannotBeSentReportsAtOnce) {
  client.refuse = true;
  auto check = make();
  check->start();
  // No pump comes before this, so the report must have been made inside start().
  EXPECT_EQ(report.calls, 1);
  EXPECT_FALSE(report.newer);

  client.refuse = false;
  report = {};
  VersionCheck::Settings settings;
  settings.manifest_url = "http://quillon.game/manifest.json";
  VersionCheck insecure(client, settings);
  insecure.finished.connect(
      [this](bool, const std::string&, const std::string&) { ++report.calls; });
  insecure.start();
  EXPECT_EQ(report.calls, 1);
  // The one request counted is the refused one from the first half; the second check adds none,
  // although the client would now accept it.
  EXPECT_EQ(client.requests, 1) << "a manifest address that is not https: is never asked";
}

TEST_F(VersionCheckTest, AResponseAfterTheCheckIsGoneReachesNoOne) {
  auto check = make();
  check->start();
  check.reset();
  client.answer_ok(R"({"stable": {"version": "9.0"}})");
  // The posted task still runs and is counted, but with the check destroyed its listener must not
  // be called.
  EXPECT_EQ(MainThreadQueue::shared().pump(), 1);
  EXPECT_EQ(report.calls, 0);
}

TEST_F(VersionCheckTest, AListenerMayDropTheCheckWhileItIsBeingTold) {
  auto check = std::make_unique<VersionCheck>(client);
  int calls = 0;
  // Resetting the pointer destroys the check, and the signal with it, while that signal is calling
  // this listener. The emitting code must therefore not touch the check afterwards.
  check->finished.connect([&](bool, const std::string&, const std::string&) {
    ++calls;
    check.reset();
  });
  check->start();
  client.answer_ok("{}");
  MainThreadQueue::shared().pump();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(check, nullptr);
}

TEST(VersionCheckCompare, ComparesNumberByNumber) {
  struct Case {
    const char* latest;
    const char* mine;
    bool newer;
  };
  // Parts are compared as numbers, so 10 beats 9, and absent parts count as zero. An empty version
  // on either side gives false. The last row has first parts too long for a 64-bit integer that
  // differ only in their final digit: capping both at a maximum would make them equal and let .9
  // beat .0, the wrong way round.
  const std::vector<Case> cases = {
      {"1.10", "1.9", true},
      {"1.9", "1.10", false},
      {"1.2", "1.2.0", false},
      {"1.2.0", "1.2", false},
      {"1.2.1", "1.2", true},
      {"2", "1.99.99", true},
      {"1.4.2", "1.4.2", false},
      {"", "1.0", false},
      {"1.0", "", false},
      {"01.02", "1.2", false},
      {"1.3beta", "1.2", true},
      {"x.y", "0.0", false},
      {"99999999999999999999999.0", "99999999999999999999998.9", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VersionCheck::is_newer(c.latest, c.mine), c.newer) << c.latest << " vs " << c.mine;
  }
}

}  // namespace
}  // namespace quillon
