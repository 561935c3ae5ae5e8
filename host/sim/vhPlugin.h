// A plug-in library loaded by the simulated host.
#pragma once

#include <SPPlugin.h>

#include <cstdint>
#include <map>
#include <string>

// The host's record of one plug-in; plug-ins see only its address.
struct SPPlugin {
  std::string path;
  std::string name;  // from the property list
  void* globals = nullptr;
  // The name the plug-in gave itself ("SP Plug-ins Suite" SetPluginName).
  bool nameAssigned = false;
  std::string assignedName;
  // The option flags of "AI Plugin Suite".
  int32_t options = 0;
};

namespace vhost {

// Whether `plugin` is the reference of the plug-in loaded now (suites refuse
// any other).
bool isLoadedPlugin(SPPluginRef plugin);

class PluginLibrary {
 public:
  ~PluginLibrary();

  // Reads the property list, then loads the library and finds its entry.
  bool load(const std::string& path, std::string& error);
  void unload();

  SPPlugin& ref() { return ref_; }
  const std::map<std::string, std::string>& properties() const { return properties_; }
  SPPluginMainProc entry() const { return entry_; }

 private:
  SPPlugin ref_;
  std::map<std::string, std::string> properties_;
  void* handle_ = nullptr;
  SPPluginMainProc entry_ = nullptr;
};

}  // namespace vhost
