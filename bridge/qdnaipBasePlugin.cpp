#include "qdnaipBasePlugin.h"

namespace qdn {
namespace aip {

namespace {

BasePlugin* thePlugin = nullptr;

}  // namespace

BasePlugin::BasePlugin(SPPluginRef pluginRef, const std::string& name) : pluginRef_(pluginRef), name_(name) {
  if (!thePlugin) thePlugin = this;
}

BasePlugin::~BasePlugin() { thePlugin = nullptr; }

BasePlugin* BasePlugin::instance() { return thePlugin; }

SPPluginRef BasePlugin::pluginRef() const { return pluginRef_; }

std::string BasePlugin::name() const { return name_; }

}  // namespace aip
}  // namespace qdn
