#pragma once
// The made-up profile that staged screens play with: a temporary storage folder of the
// run's own (never the player's), removed at exit, with every stored state's cache
// dropped so that what a screen reads comes from that folder.

namespace quillon {

class ShotProfile {
 public:
  // Points private storage at the run's folder, made on first use.
  static void use();
};

}  // namespace quillon
