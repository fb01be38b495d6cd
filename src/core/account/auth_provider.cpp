/*
 * Supplies the default begin, which reports failure before it returns.
 */
#include "core/account/auth_provider.hpp"

namespace quillon {

void AuthProvider::begin() { completed.emit(false, {}, "This sign-in method is not implemented."); }

}  // namespace quillon
