#pragma once
// The packaged files the web page fetches after its first frame (character and card art,
// music), listed with their sizes in web/late.json of the preloaded package. Each is
// announced as arriving from the start (PackagedFiles), fetched a few at a time in the
// list's order or sooner when something asks for it, written into the page's file
// system and announced as arrived. Music is streamed by the browser from its address, so
// it is only fetched for the offline copy. The page's bar shows the bytes as they come.

#include <string>

namespace quillon {

class LateFiles {
 public:
  // Reads the list and starts fetching; a page without a list (the tests) has nothing late.
  static void start();
  // The address the page serves a late file from, relative to the page; empty for a file
  // that is not late.
  static std::string address_of(const std::string& packaged_path);
};

}  // namespace quillon
