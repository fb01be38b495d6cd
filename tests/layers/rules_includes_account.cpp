// Must not compile: the rules may not see an account.
#include "core/account/user_session.hpp"
