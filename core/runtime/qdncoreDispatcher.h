// The dispatcher: turns the host messages that the entry point does not
// handle itself into deliveries. One per plug-in, made with the plug-in
// handle and deleted by its shutdown phase; client code reaches it through
// the holder that Plugin::dispatcher gives.
#pragma once

#include <cstdint>
#include <string>

#include "qdncoreMessageTypes.h"

namespace qdn {
namespace core {

class __IntDispatcherData;

// The holder of the plug-in's dispatcher. Owned by the plug-in handle.
class __IntDispatcherContainer {
 public:
  __IntDispatcherData* data = nullptr;  // owned
};

// Results of dispatch and dispatchCustom; none of them reaches the host.
enum DispatchResult : int32_t {
  DispatchResultHandled = 0,
  DispatchResultNotHandled = 10,
  DispatchResultInvalid = 20,
  DispatchResultRefused = 30,
};

class __IntDispatcherData {
 public:
  __IntDispatcherData();
  __IntDispatcherData(const __IntDispatcherData&) = delete;
  __IntDispatcherData& operator=(const __IntDispatcherData&) = delete;
  virtual ~__IntDispatcherData();

  // Delivers a host message of a known type through the host bridge's event
  // dispatcher: DispatchResultNotHandled when nothing there took it,
  // DispatchResultInvalid for a null message or a type without a (caller,
  // selector) pair, DispatchResultHandled otherwise, and also when there is
  // nothing to deliver it to (no dispatcher in the holder, no event
  // dispatcher, no core registry).
  static int32_t dispatch(__IntDispatcherContainer* holder, MessageType type, void* message);
  // Delivers a host message whose (caller, selector) pair is not in the
  // message-type table, as MessageTypeCustom; never refused.
  static int32_t dispatchCustom(__IntDispatcherContainer* holder, const std::string& caller,
                                const std::string& selector, void* message);
};

}  // namespace core
}  // namespace qdn
