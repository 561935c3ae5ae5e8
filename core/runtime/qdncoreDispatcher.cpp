#include "qdncoreDispatcher.h"

namespace qdn {
namespace core {

__IntDispatcherData::__IntDispatcherData() {}

__IntDispatcherData::~__IntDispatcherData() {}

// Messages reach their receivers through the host bridge's event
// dispatcher; until the bridge has one, there is nothing to deliver to.
int32_t __IntDispatcherData::dispatch(__IntDispatcherContainer*, MessageType, void*) {
  return DispatchResultHandled;
}

int32_t __IntDispatcherData::dispatchCustom(__IntDispatcherContainer*, const std::string&, const std::string&,
                                            void*) {
  return DispatchResultHandled;
}

}  // namespace core
}  // namespace qdn
