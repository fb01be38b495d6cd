#pragma once
// Who made the pictures and the music, in the short form the how-to-play screen and the
// settings panel show; assets/CREDITS.md holds the full notices that the licences ask for.

namespace quillon {

struct ContentCredits {
  static constexpr const char* LINE =
      "Icons: game-icons.net by Lorc, Delapouite and contributors (CC BY 3.0) and Tabler Icons "
      "(MIT). Music played with the Fluid R3 sound font by Frank Wen (MIT).";
  static constexpr const char* NOTICE_FILE = "assets/CREDITS.md";
};

}  // namespace quillon
