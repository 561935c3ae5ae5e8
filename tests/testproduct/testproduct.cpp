// The product of the test plug-in "Vorlane Test.aip". What it registers, and
// whether anything it runs fails, is chosen by the test that loads it
// (vtpControlSuite.h); each hook and callback records an event naming
// itself, followed by what it found:
//   "setup N"        the N-th plug-in object this library made
//   "startup FLAGS"  FLAGS: the plug-in's eight phase queries, 1 or 0 each,
//                    in the order isStartingUp, isStartedUp, ..., isShutDown
//   "destroy same"   the plug-in being destroyed is still the instance
//   "log: LINE"      a line written to the plug-in's "StartupLog" stream
//   "menu ..."       a menu item's callback (vtpControlSuite.h)
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "qdnaipSuite.h"
#include "qdncoreDispatcher.h"
#include "qdncoreMenuItem.h"
#include "qdncoreMessages.h"
#include "qdncorePlugin.h"
#include "qdncoreProductHooks.h"
#include "vtpControlSuite.h"

namespace {

using qdn::core::Plugin;

// The control suite, held only for each use.
class Control {
 public:
  Control() {
    const void* table = nullptr;
    if (qdn::aip::basicSuite &&
        qdn::aip::basicSuite->AcquireSuite(kVTPControlSuite, kVTPControlSuiteVersion, &table) == kSPNoError)
      suite_ = static_cast<const VTPControlSuite*>(table);
  }
  ~Control() {
    if (suite_) qdn::aip::basicSuite->ReleaseSuite(kVTPControlSuite, kVTPControlSuiteVersion);
  }
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  VTPConfiguration configuration() const {
    VTPConfiguration configuration{1, 0, 0, 0, kVTPMenuCommand | kVTPMenuDisabled};
    if (suite_) suite_->GetConfiguration(&configuration);
    return configuration;
  }
  void record(const std::string& event) const {
    if (suite_) suite_->Record(event.c_str());
  }

 private:
  const VTPControlSuite* suite_ = nullptr;
};

std::string phaseFlags(const Plugin& plugin) {
  std::string flags;
  for (bool set : {plugin.isStartingUp(), plugin.isStartedUp(), plugin.isPostStartingUp(), plugin.isPostStartedUp(),
                   plugin.isPreShuttingDown(), plugin.isPreShutDown(), plugin.isShuttingDown(), plugin.isShutDown()})
    flags += set ? '1' : '0';
  return flags;
}

// The message of the dispatch that runs the product's code now.
qdn::core::Message* currentMessage() {
  Plugin* plugin = Plugin::instance();
  return plugin ? qdn::core::__IntDispatcherData::currentMessage(plugin->dispatcher()) : nullptr;
}

std::string typeOf(const qdn::core::Message* message) {
  return std::to_string(message ? static_cast<int>(message->type()) : 0);
}

// The product's menu items, while it has them.
qdn::core::MenuItem* commandItem = nullptr;
qdn::core::MenuItem* disabledItem = nullptr;

// "Test Command" was chosen.
class CommandCallback : public qdn::core::Callback {
 public:
  void call() override {
    qdn::core::Message* current = currentMessage();
    auto* menu = dynamic_cast<qdn::core::MenuMessage*>(current);
    const bool same = menu && menu->menuItem() && commandItem && *menu->menuItem() == *commandItem;
    Control().record("menu Test Command: " + typeOf(current) + (same ? " same" : " other"));
  }
  Callback* clone() const override { return new CommandCallback; }
};

// An item that does nothing when chosen.
class NoCallback : public qdn::core::Callback {
 public:
  void call() override {}
  Callback* clone() const override { return new NoCallback; }
};

void addMenuItems() {
  const uint32_t menus = Control().configuration().menus;
  if (menus & kVTPMenuCommand)
    commandItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Command", CommandCallback());
  if (menus & kVTPMenuDisabled) {
    disabledItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Disabled", NoCallback());
    disabledItem->setEnabled(false);
  }
}

void removeMenuItems() {
  for (qdn::core::MenuItem** item : {&commandItem, &disabledItem}) {
    if (!*item) continue;
    (*item)->remove();
    delete *item;
    *item = nullptr;
  }
}

// One of the product's phase callbacks: its work (when it has any), then,
// when it is to record, its event.
class PhaseCallback : public qdn::core::Callback {
 public:
  PhaseCallback(const char* name, bool records, bool throws, void (*work)() = nullptr)
      : name_(name), records_(records), throws_(throws), work_(work) {}
  void call() override {
    if (work_) work_();
    if (!records_) return;
    Plugin* plugin = Plugin::instance();
    Control().record(std::string(name_) + " " + (plugin ? phaseFlags(*plugin) : std::string("no-plugin")));
    if (throws_) throw std::runtime_error(std::string(name_) + " failed");
  }
  Callback* clone() const override { return new PhaseCallback(name_, records_, throws_, work_); }

 private:
  const char* name_;
  bool records_;
  bool throws_;
  void (*work_)();
};

// Records each line written to it.
class RecordingBuffer : public std::streambuf {
 protected:
  int overflow(int character) override {
    if (character == traits_type::eof()) return traits_type::not_eof(character);
    if (character == '\n') {
      Control().record("log: " + line_);
      line_.clear();
    } else {
      line_ += static_cast<char>(character);
    }
    return character;
  }

 private:
  std::string line_;
};

// The "StartupLog" stream; it lives as long as the library, as a stream
// registered with the plug-in must.
RecordingBuffer logBuffer;
std::ostream logStream(&logBuffer);

int pluginsMade = 0;

}  // namespace

namespace vorl {

bool setupPlugin(qdn::core::Plugin* plugin) {
  const Control control;
  const VTPConfiguration configuration = control.configuration();
  control.record("setup " + std::to_string(++pluginsMade));
  struct Phase {
    uint32_t bit;
    const char* name;
    void (Plugin::*set)(const qdn::core::Callback&);
    void (*work)();
  };
  const bool menus = configuration.menus & (kVTPMenuCommand | kVTPMenuDisabled);
  for (const Phase& phase :
       {Phase{kVTPStartup, "startup", &Plugin::setStartupCallback, menus ? &addMenuItems : nullptr},
        Phase{kVTPPostStartup, "postStartup", &Plugin::setPostStartupCallback, nullptr},
        Phase{kVTPPreShutdown, "preShutdown", &Plugin::setPreShutdownCallback, nullptr},
        Phase{kVTPShutdown, "shutdown", &Plugin::setShutdownCallback, menus ? &removeMenuItems : nullptr}}) {
    const bool records = configuration.callbacks & phase.bit;
    if (records || phase.work)
      (plugin->*phase.set)(PhaseCallback(phase.name, records, (configuration.throwing & phase.bit) != 0, phase.work));
  }

  if (configuration.startupLog) plugin->setLogStream("StartupLog", &logStream);
  return configuration.setupResult != 0;
}

void destroyPlugin(qdn::core::Plugin* plugin) {
  Control().record(Plugin::instance() == plugin ? "destroy same" : "destroy other");
}

}  // namespace vorl
