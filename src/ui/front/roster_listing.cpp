#include "ui/front/roster_listing.hpp"

#include "core/rules/roster.hpp"

namespace quillon {

std::vector<std::string> RosterListing::available(const std::string& path, const Words& words) {
  Roster roster;
  switch (roster.read(path)) {
    case Roster::Failure::NONE:
    case Roster::Failure::REFUSED:
      // A roster the rules refuse is logged by the rules and lists nothing.
      break;
    case Roster::Failure::CANNOT_OPEN:
      words.write(words.cannot_open);
      break;
    case Roster::Failure::DID_NOT_PARSE:
      words.write(words.did_not_parse);
      break;
  }
  return roster.available_character_ids();
}

}  // namespace quillon
