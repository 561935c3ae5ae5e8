#include "qdncoreAlerts.h"

#include "qdnpuiAlerts.h"

namespace qdn {
namespace core {
namespace alerts {

// The toolkit's alert does nothing while the user interface is not
// available; its result is dropped.
void message(const std::string& message) { pui::alerts::alert(message); }

// The toolkit answers 1 at once while the user interface is not available.
int32_t question(const std::string& message, const std::string& defaultText, const std::string& cancelText) {
  const int result = pui::alerts::question(message, defaultText, nullptr, cancelText, nullptr);
  return result >= 1 && result <= 3 ? result : 0;
}

}  // namespace alerts
}  // namespace core
}  // namespace qdn
