// Must not compile: the match and the computer player may not see the wallet; a match
// reports its rewards through an interface instead.
#include "core/profile/credit_wallet.hpp"
