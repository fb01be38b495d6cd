#pragma once
// One listener's hold on a Signal that ends with its owner: when it goes (or is reset),
// the listener is disconnected, so a view can never be called after it is gone. Safe
// whichever goes first: once the signal is gone, ending the connection does nothing.

#include <functional>
#include <memory>
#include <utility>

namespace quillon {

class ScopedConnection {
 public:
  ScopedConnection() = default;
  // Made by Signal::connect_scoped: the signal's lifetime token and how to disconnect.
  ScopedConnection(std::weak_ptr<void> signal_alive, std::function<void()> disconnect)
      : signal_alive_(std::move(signal_alive)), disconnect_(std::move(disconnect)) {}
  ~ScopedConnection() { reset(); }

  ScopedConnection(ScopedConnection&& other) noexcept
      : signal_alive_(std::move(other.signal_alive_)), disconnect_(std::move(other.disconnect_)) {
    other.disconnect_ = nullptr;
  }
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      reset();
      signal_alive_ = std::move(other.signal_alive_);
      disconnect_ = std::move(other.disconnect_);
      other.disconnect_ = nullptr;
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;

  // Disconnects now; safe to call from inside the listener itself.
  void reset() {
    std::function<void()> disconnect = std::move(disconnect_);
    disconnect_ = nullptr;
    if (disconnect && !signal_alive_.expired()) disconnect();
    signal_alive_.reset();
  }

  // True while the listener is connected to a signal that still exists.
  bool connected() const { return disconnect_ != nullptr && !signal_alive_.expired(); }

 private:
  std::weak_ptr<void> signal_alive_;
  std::function<void()> disconnect_;
};

}  // namespace quillon
