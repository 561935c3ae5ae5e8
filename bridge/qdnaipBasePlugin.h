// The base plug-in layer: the lowest of the plug-in's layers, one object per
// process. So far it keeps the plug-in's identity that the rest of the host
// bridge reaches through instance(); its construction sequence, phases,
// lock, resources and message handlers come with the layer itself.
#pragma once

#include <SPTypes.h>

#include <string>

namespace qdn {
namespace aip {

class BasePlugin {
 public:
  // Keeps the host's reference of this plug-in and its name (UTF-8). The
  // first base plug-in made becomes the process-wide instance.
  BasePlugin(SPPluginRef pluginRef, const std::string& name);
  BasePlugin(const BasePlugin&) = delete;
  BasePlugin& operator=(const BasePlugin&) = delete;
  // Clears the process-wide instance.
  virtual ~BasePlugin();

  // The process-wide plug-in object; null before it is made and after it is
  // destroyed.
  static BasePlugin* instance();

  // The host's reference of this plug-in.
  virtual SPPluginRef pluginRef() const;
  // A copy of the plug-in's name.
  virtual std::string name() const;

 private:
  SPPluginRef pluginRef_;
  std::string name_;
};

}  // namespace aip
}  // namespace qdn
