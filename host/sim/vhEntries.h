// The entries of "AI Entry Suite" made from pattern handles, for tests to
// count: every reference a plug-in takes must be given back.
#pragma once

#include <AIHandleTypes.h>

#include <cstddef>
#include <set>

namespace vhost {

// The entries alive now.
std::set<AIEntryRef>& patternEntries();
// The references they hold together.
size_t patternEntryReferences();

}  // namespace vhost
