// The modules whose resources the Windows layer's tests read: the plug-in
// library (loaded, never started) and the test program itself.
#pragma once

#include <windows.h>
#include <winauto.h>

#include <dlfcn.h>

#include "qdnTestSupport.h"

namespace wintest {

// The plug-in library's module; its resources hold the dialog template and
// the images of the system.
inline HMODULE pluginModule() {
  static HMODULE module = [] {
    static qdntest::TempDir appData;
    const std::string saved = winauto::localAppDataFolder();
    winauto::setLocalAppDataFolder(appData.path());
    void* library = dlopen(VORLANE_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    winauto::setLocalAppDataFolder(saved);
    void* entry = library ? dlsym(library, "PluginMain") : nullptr;
    HMODULE found = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(entry), &found);
    return found;
  }();
  return module;
}

// The test program's own module (its resources: tests/windows/resources).
inline HMODULE testModule() {
  static const char anchor = 0;
  HMODULE found = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&anchor), &found);
  return found;
}

}  // namespace wintest
