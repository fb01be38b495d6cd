/*
 * Runs FetchHttpClient against a scripted XMLHttpRequest. A test stores a plan for an address,
 * starts a GET, lets the fake answer, and then pumps the MainThreadQueue, which is the step that
 * delivers the response to the callback. The order matters: without a plan the fake reports an
 * error, and before the pump nothing has landed. The fixture installs a new fake before each test,
 * so requests and plans do not carry over.
 */
#include "engine/web/fetch_http_client.hpp"

#include <gtest/gtest.h>

#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include "core/platform/main_thread_queue.hpp"

namespace quillon {
namespace {

// Under node there is no browser: a stand-in XMLHttpRequest answers each request from a
// plan named by its address, when the test says so, as a browser would answer later.
void install_fake_browser() {
  // The fake replaces the global class itself, so a request made through XMLHttpRequest after this
  // call is recorded in made, and in waiting once it is sent.
  EM_ASM({
    class FakeRequest {
      constructor() {
        this.readyState = 0;
        this.status = 0;
        this.statusText = "";
        this.response = null;
        FakeRequest.made.push(this);
      }
      open(method, url) {
        this.method = method;
        this.url = url;
        this.readyState = 1;
      }
      setRequestHeader() {}
      overrideMimeType() {}
      getAllResponseHeaders() { return ""; }
      send() { FakeRequest.waiting.push(this); }
      answer() {
        // An address without a plan fails like a lost connection, so a forgotten plan shows up as
        // an error and not as an empty success.
        const plan = FakeRequest.plans[this.url] || {fail : "error"};
        this.readyState = 4;
        if (plan.fail) {
          if (this.onreadystatechange) this.onreadystatechange({});
          if (plan.fail === "timeout") this.ontimeout({});
          else this.onerror({});
          return;
        }
        this.status = plan.status;
        // A plan with neither size nor body, such as the 204 case, yields an empty buffer; when a
        // body is given, the next line replaces this one.
        this.response = new Uint8Array(plan.size !== undefined ? plan.size : 0).buffer;
        if (plan.body !== undefined) this.response = new TextEncoder().encode(plan.body).buffer;
        if (this.onreadystatechange) this.onreadystatechange({});
        this.onload({loaded : this.response.byteLength, total : this.response.byteLength});
      }
    };
    FakeRequest.made = [];
    FakeRequest.waiting = [];
    FakeRequest.plans = {};
    FakeRequest.answerAll = function() { FakeRequest.waiting.splice(0).forEach(function(r) { r.answer(); }); };
    globalThis.XMLHttpRequest = FakeRequest;
  });
}

EM_JS(void, set_plan, (const char* url, const char* plan_json),
      { XMLHttpRequest.plans[UTF8ToString(url)] = JSON.parse(UTF8ToString(plan_json)); });

// The C strings need to live only for this call, because the script side copies both into its own
// strings and parses the plan at once.
void plan(const std::string& url, const std::string& plan_json) { set_plan(url.c_str(), plan_json.c_str()); }

// The waiting list is emptied before the first answer is given, so a request sent from inside a
// handler waits for the next call.
void answer_all() {
  EM_ASM({ XMLHttpRequest.answerAll(); });
}

int requests_made() {
  return EM_ASM_INT({ return XMLHttpRequest.made.length; });
}

class FetchHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { install_fake_browser(); }

  // Starts a GET and returns where its answer will land.
  std::shared_ptr<std::optional<HttpClient::Response>> get(HttpClient& client, const std::string& url,
                                                           double timeout = 5.0) {
    // The callback shares ownership of the slot, so it can be written or read whichever of test
    // and client lasts longer. An empty optional means that the callback has not run.
    auto landed = std::make_shared<std::optional<HttpClient::Response>>();
    EXPECT_TRUE(client.get(url, timeout, [landed](const HttpClient::Response& response) { *landed = response; }));
    return landed;
  }

  // A fixture member outlives the clients, which are locals of the test bodies, so the queue can
  // still be pumped after a client is destroyed.
  MainThreadQueue queue_;
};

TEST_F(FetchHttpClientTest, AnswersArriveThroughTheMainThreadQueueAsTheyCame) {
  struct Case {
    std::string plan;
    bool transferred;
    int status;
    std::string body;
    std::string error;
  };
  // One byte over the limit, the smallest body that must be refused. The plan passes only this
  // size, and the fake allocates the buffer itself.
  const std::string big = std::to_string(FetchHttpClient::MAX_BODY_BYTES + 1);
  const Case cases[] = {
      {R"({"status": 200, "body": "{\"latest\": \"1.2.0\"}"})", true, 200, R"({"latest": "1.2.0"})", ""},
      {R"({"status": 404, "body": "gone"})", true, 404, "gone", ""},
      {R"({"status": 204})", true, 204, "", ""},
      {R"({"fail": "error"})", false, 0, "", "no answer from the server"},
      {R"({"fail": "timeout"})", false, 0, "", "no answer from the server"},
      {R"({"status": 200, "size": )" + big + "}", false, 0, "", "the response is too large"},
  };
  FetchHttpClient client(queue_);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plan);
    // Each case gets its own address, because plans are looked up by address.
    const std::string url = "https://updates.example/manifest-" + std::to_string(n++) + ".json";
    plan(url, c.plan);
    auto landed = get(client, url);
    answer_all();
    EXPECT_FALSE(landed->has_value()) << "the answer waits for the frame's pump";
    EXPECT_EQ(queue_.pump(), 1);
    ASSERT_TRUE(landed->has_value());
    EXPECT_EQ((*landed)->transferred, c.transferred);
    EXPECT_EQ((*landed)->status, c.status);
    EXPECT_EQ((*landed)->body, c.body);
    EXPECT_EQ((*landed)->error, c.error);
  }
}

TEST_F(FetchHttpClientTest, OnlyHttpsAddressesAreAsked) {
  FetchHttpClient client(queue_);
  const auto ignore = [](const HttpClient::Response&) {};
  // Refused in turn for plain http, a file address, a space in the address and an empty callback.
  // Each get() returns false, and the count of zero below shows that no request object was even
  // made.
  EXPECT_FALSE(client.get("http://updates.example/manifest.json", 5.0, ignore));
  EXPECT_FALSE(client.get("file:///etc/passwd", 5.0, ignore));
  EXPECT_FALSE(client.get("https://updates.example/a b", 5.0, ignore));
  EXPECT_FALSE(client.get("https://updates.example/manifest.json", 5.0, nullptr));
  EXPECT_EQ(requests_made(), 0);
}

TEST_F(FetchHttpClientTest, TheTimeOutIsHandedToTheBrowser) {
  FetchHttpClient client(queue_);
  get(client, "https://updates.example/slow.json", 2.5);
  // The client takes seconds and XMLHttpRequest takes milliseconds, so 2.5 becomes 2500. Index 0
  // is this test's own request, as the list starts empty.
  EXPECT_EQ(EM_ASM_INT({ return XMLHttpRequest.made[0].timeout; }), 2500);
  EXPECT_EQ(EM_ASM_INT({ return XMLHttpRequest.made[0].method === "GET" ? 1 : 0; }), 1);
}

TEST_F(FetchHttpClientTest, AnAnswerAfterTheClientIsGoneIsDropped) {
  const std::string url = "https://updates.example/late.json";
  plan(url, R"({"status": 200, "body": "late"})");
  std::shared_ptr<std::optional<HttpClient::Response>> landed;
  std::shared_ptr<std::optional<HttpClient::Response>> queued;
  {
    FetchHttpClient client(queue_);
    // The fake answers the oldest request first, so this one is answered inside the block and sits
    // in the queue, while the one below is still waiting when the client is destroyed.
    landed = get(client, url);
    queued = get(client, url);
    // One answer is in the queue, the other still on its way, when the client goes.
    EM_ASM({ XMLHttpRequest.waiting.shift().answer(); });
  }
  // Answers the second request with its client already gone; the pump then runs whatever either
  // answer left in the queue, and neither callback may fire.
  answer_all();
  queue_.pump();
  EXPECT_FALSE(landed->has_value());
  EXPECT_FALSE(queued->has_value());
}

}  // namespace
}  // namespace quillon
