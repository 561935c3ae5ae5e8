// The product's setup and tear-down hooks.

#include "qdncoreProductHooks.h"

namespace vorl {

bool setupPlugin(qdn::core::Plugin*) { return true; }

void destroyPlugin(qdn::core::Plugin*) {}

}  // namespace vorl
