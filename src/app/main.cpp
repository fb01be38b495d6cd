#include <iostream>
#include <string>
#include <vector>

#include "app/cli.hpp"

#ifdef __EMSCRIPTEN__
#include "engine/user_storage.hpp"
#include "engine/web/late_files.hpp"
#include "engine/web/web_console.hpp"
#include "engine/web/web_storage.hpp"

// A page has no command line: it opens the game, once the browser has handed back what
// an earlier visit stored, while the art and music it did not preload come in. The page
// keeps running after main returns.
int main() {
  quillon::WebConsole::attach();
  quillon::LateFiles::start();
  quillon::WebStorage::open(quillon::UserStorage::root(),
                            [] { quillon::Cli::run({}, std::cout, std::cerr); });
  return 0;
}
#else
int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return quillon::Cli::run(arguments, std::cout, std::cerr);
}
#endif
