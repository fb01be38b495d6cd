/*
 * Runs CurlHttpClient against a small listener on loopback and checks which requests it refuses,
 * how failures are reported and what cancels a transfer. LoopbackServer serves one connection on
 * its own thread and publishes what it saw through atomics. The client's result comes back through
 * MainThreadQueue, so a test has to pump the queue before its Delivery can change. No transfer
 * here succeeds, because the listener never answers with TLS.
 */
#include "engine/curl_http_client.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "core/platform/main_thread_queue.hpp"

namespace quillon {
namespace {

using namespace std::chrono_literals;

// A TCP listener on loopback that takes one connection, keeps the first bytes the
// client sends, and then either hangs up or keeps the line open without a word.
class LoopbackServer {
 public:
  explicit LoopbackServer(bool hang_up) : hang_up_(hang_up) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    // On failure port_ stays 0 and no thread is started.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 4) != 0) {
      return;
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, when the socket is listening and port_ is set; the members serve() reads were
    // initialised before the constructor's body.
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    // Has to come before the join: serve() leaves its waiting loops only on a connection, data or
    // this flag. The listener is closed after the join because the thread may still be polling it.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }

  int port() const { return port_; }
  std::string url() const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/manifest.json";
  }
  bool connected() const { return connected_; }
  // The first byte the client sent, once it has sent one.
  int first_byte() const { return first_byte_; }

 private:
  bool wait_readable(int fd) {
    while (!stop_) {
      pollfd entry{fd, POLLIN, 0};
      // The short time-out of 20 ms is what lets the loop notice stop_; a poll without one could
      // block the destructor's join for good.
      if (::poll(&entry, 1, 20) > 0) return true;
    }
    return false;
  }

  void serve() {
    if (!wait_readable(listener_)) return;
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    connected_ = true;
    if (wait_readable(connection)) {
      unsigned char byte = 0;
      // If the client closes without sending, recv returns 0 and first_byte_ stays -1, which
      // cannot be mistaken for a real byte of 0 to 255.
      if (::recv(connection, &byte, 1, 0) == 1) first_byte_ = byte;
    }
    while (!hang_up_ && !stop_) std::this_thread::sleep_for(10ms);
    ::close(connection);
  }

  // Set before the thread starts and not changed afterwards, so it needs no atomic, unlike the
  // three flags below that are written while both threads run.
  bool hang_up_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> connected_{false};
  std::atomic<int> first_byte_{-1};
};

// Plain fields without a lock: they rely on the callback running inside pump(), on the thread that
// reads them.
struct Delivery {
  int calls = 0;
  HttpClient::Response response;
  std::thread::id thread;
};

// Pumps the queue as the frame loop would until something was delivered or time is up.
bool pump_until(const Delivery& delivery, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    // Pumping comes before the check, so a callback delivered in this turn ends the wait at once.
    MainThreadQueue::shared().pump();
    if (delivery.calls > 0) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

// A proxy named in the environment must never carry a test's loopback request away.
const bool NO_PROXY_FOR_LOOPBACK = [] {
  ::setenv("no_proxy", "127.0.0.1,localhost", 1);
  ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  // The value only gives the initialiser something to store; the point is that both variables are
  // set during static initialisation, before a test body makes a client.
  return true;
}();

// The callback holds a reference, so the Delivery must outlive any transfer that may still call
// it.
HttpClient::Callback record(Delivery& delivery) {
  return [&delivery](const HttpClient::Response& response) {
    ++delivery.calls;
    delivery.response = response;
    delivery.thread = std::this_thread::get_id();
  };
}

TEST(CurlHttpClient, RefusesAnythingButHttpsWithoutConnecting) {
  LoopbackServer server(true);
  CurlHttpClient client;
  Delivery delivery;
  const std::string plain = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
  for (const std::string& url :
       {plain, std::string("ftp://127.0.0.1/"), std::string("file:///etc/hostname"),
        std::string(""), std::string("https://")}) {
    EXPECT_FALSE(client.get(url, 1.0, record(delivery))) << url;
  }
  // The address is acceptable here; the missing callback alone is the reason for refusal.
  EXPECT_FALSE(client.get(server.url(), 1.0, nullptr));
  // Leaves time for a wrongly started transfer to reach the listener and queue a callback, which
  // the pump would then deliver.
  std::this_thread::sleep_for(50ms);
  MainThreadQueue::shared().pump();
  EXPECT_EQ(delivery.calls, 0);
  EXPECT_FALSE(server.connected());
}

TEST(CurlHttpClient, SpeaksTlsAndReportsAFailedHandshakeOnTheMainThread) {
  LoopbackServer server(true);
  ASSERT_NE(server.port(), 0);
  CurlHttpClient client;
  Delivery delivery;
  ASSERT_TRUE(client.get(server.url(), 4.0, record(delivery)));
  ASSERT_TRUE(pump_until(delivery, 8s));
  EXPECT_EQ(delivery.calls, 1);
  EXPECT_EQ(delivery.thread, std::this_thread::get_id());
  // The listener stores the byte before it hangs up, and the hang-up is what fails the handshake,
  // so the byte is there once the failure has been delivered.
  EXPECT_EQ(server.first_byte(), 0x16) << "a TLS handshake record, not plain HTTP";
  EXPECT_FALSE(delivery.response.transferred);
  EXPECT_FALSE(delivery.response.error.empty());
}

TEST(CurlHttpClient, ARefusedConnectionIsAFailedTransfer) {
  int port = 0;
  {
    // Borrows a port number: when the block ends the listener is closed, and the connection below
    // finds nobody there.
    LoopbackServer closed(true);
    port = closed.port();
  }
  CurlHttpClient client;
  Delivery delivery;
  // get returns true because the request is well formed; the refusal arrives later through the
  // callback, with status 0 as no HTTP answer was received.
  ASSERT_TRUE(client.get("https://127.0.0.1:" + std::to_string(port) + "/", 4.0, record(delivery)));
  ASSERT_TRUE(pump_until(delivery, 8s));
  EXPECT_FALSE(delivery.response.transferred);
  EXPECT_EQ(delivery.response.status, 0);
}

TEST(CurlHttpClient, GivesUpAtTheTimeOut) {
  LoopbackServer silent(false);
  CurlHttpClient client;
  Delivery delivery;
  // The listener accepts and then stays silent, so only the client's 0.3 s limit can end this; the
  // 8 s of pumping is just a generous upper bound.
  ASSERT_TRUE(client.get(silent.url(), 0.3, record(delivery)));
  ASSERT_TRUE(pump_until(delivery, 8s)) << "the time-out must end the transfer";
  // The listener's thread may take the connection a moment after the client gave up on it.
  const auto deadline = std::chrono::steady_clock::now() + 2s;
  while (!silent.connected() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(silent.connected());
  EXPECT_FALSE(delivery.response.transferred);
}

TEST(CurlHttpClient, DroppingTheClientCancelsTheTransferWithoutACallback) {
  LoopbackServer silent(false);
  // Declared outside the block so that it outlives the client and a late callback would still be
  // counted.
  Delivery delivery;
  {
    CurlHttpClient client;
    // With a limit of 60 s, a time-out cannot be what ends the transfer during the test.
    ASSERT_TRUE(client.get(silent.url(), 60.0, record(delivery)));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Waits for the connection so that the client is dropped in the middle of a transfer, not
    // before it has begun.
    while (!silent.connected() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(5ms);
  }
  EXPECT_FALSE(pump_until(delivery, 100ms));
  EXPECT_EQ(delivery.calls, 0);
}

}  // namespace
}  // namespace quillon
