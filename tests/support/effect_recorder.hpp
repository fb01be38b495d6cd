#pragma once
// Puts a stand-in for the mixer into the run's sound effects for one test: it writes down
// each effect the game asks for, with its gain, and sounds nothing. Make it after the
// application harness; buttons are heard from the next frame on.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_effects.hpp"
#include "engine/effect_player.hpp"

namespace quillon::testing {

class EffectRecorder {
 public:
  struct Played {
    SoundEffect effect;
    double gain;
  };

  EffectRecorder() {
    service_ = SoundEffects::instance();
    if (service_ != nullptr) service_->set_output(std::make_unique<StandIn>(record_));
  }

  SoundEffects* service() const { return service_; }
  const std::vector<Played>& played() const { return record_->played; }
  std::vector<SoundEffect> effects() const {
    std::vector<SoundEffect> out;
    for (const Played& p : record_->played) out.push_back(p.effect);
    return out;
  }
  int count(SoundEffect effect) const {
    const auto& played = record_->played;
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [effect](const Played& p) { return p.effect == effect; }));
  }
  const std::vector<std::string>& loaded() const { return record_->loaded; }
  void clear() { record_->played.clear(); }

 private:
  struct Record {
    std::vector<Played> played;
    std::vector<std::string> loaded;
  };
  // Shares the record, so that a service outliving the recorder writes into nothing gone.
  class StandIn : public EffectPlayer {
   public:
    explicit StandIn(std::shared_ptr<Record> record) : record_(std::move(record)) {}
    bool load(const std::string& packaged_path) override {
      record_->loaded.push_back(packaged_path);
      return true;
    }
    void play(const std::string& packaged_path, double gain) override {
      for (std::size_t i = 0; i < SoundEffects::FILES.size(); ++i) {
        if (packaged_path == SoundEffects::FILES[i]) record_->played.push_back({static_cast<SoundEffect>(i), gain});
      }
    }

   private:
    std::shared_ptr<Record> record_;
  };

  std::shared_ptr<Record> record_ = std::make_shared<Record>();
  SoundEffects* service_ = nullptr;
};

}  // namespace quillon::testing
