#include "qdnaipNotifier.h"

#include <IAIUnicodeString.h>

#include "qdnaipBasePlugin.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace aip {

namespace {

const AINotifierSuite* notifierSuite() { return suite(sAINotifier, kAINotifierSuite, kAINotifierSuiteVersion); }

}  // namespace

// A refused notifier keeps a null handle, as a refused timer does: the
// reads of it answer no name and not active without asking the host, the
// switches raise the host's refusal. A live notifier's name or type the
// host refuses is no name (a listed neutral place); its refused active
// state is raised (ai::Error). A name the host
// cannot convert ends the construction with its error, and the callback,
// already the notifier's, goes with it.
Notifier::Notifier(const std::string& name, const std::string& type, utils::Callback* callback)
    : handle_(nullptr), callback_(callback), madeName_(name), madeType_(type) {
  const AINotifierSuite* notifiers = notifierSuite();
  const std::string hostName = toPlatformText(name);
  const BasePlugin* plugin = BasePlugin::instance();
  AIErr refused = kNoErr;
  if (notifiers)
    keptAnswer(notifiers->AddNotifier(plugin ? plugin->pluginRef() : nullptr, hostName.c_str(), type.c_str(), &handle_),
               &refused);
  if (refused != kNoErr) handle_ = nullptr;
}

// The notifier is given back: its handle is forgotten, and delivery finds
// no notifier for it.
Notifier::~Notifier() {
  if (callback_) giveBack();
}

void Notifier::giveBack() noexcept {
  if (const AINotifierSuite* notifiers = heldSuite(sAINotifier))
    neutralAnswer(notifiers->SetNotifierActive(handle_, false), NeutralPlace::kHostObjectGivenBack);
}

AINotifierHandle Notifier::handle() const { return handle_; }

void Notifier::fire() {
  callback_.run();
}

std::string Notifier::name() const {
  const char* text = nullptr;
  if (!handle_) return std::string();
  if (const AINotifierSuite* notifiers = notifierSuite())
    if (!neutralAnswer(notifiers->GetNotifierName(handle_, &text), NeutralPlace::kRegistrationName)) text = nullptr;
  return utils::stringFromCString(text);
}

std::string Notifier::type() const {
  const char* text = nullptr;
  if (!handle_) return std::string();
  if (const AINotifierSuite* notifiers = notifierSuite())
    if (!neutralAnswer(notifiers->GetNotifierType(handle_, &text), NeutralPlace::kRegistrationName)) text = nullptr;
  return utils::stringFromCString(text);
}

bool Notifier::isActive() const {
  ai_int32 active = 0;
  if (!handle_) return false;
  if (const AINotifierSuite* notifiers = notifierSuite()) raiseRefused(notifiers->IsNotifierActive(handle_, &active));
  return active != 0;
}

void Notifier::setActive(bool active) {
  if (active)
    activate();
  else
    deactivate();
}

void Notifier::activate() {
  if (const AINotifierSuite* notifiers = notifierSuite()) raiseRefused(notifiers->SetNotifierActive(handle_, true));
}

// Through the suite as the construction acquired it: the destructor's and
// the shutdown's roads acquire nothing.
void Notifier::deactivate() {
  if (const AINotifierSuite* notifiers = heldSuite(sAINotifier)) raiseRefused(notifiers->SetNotifierActive(handle_, false));
}

utils::Callback* Notifier::callback() const { return callback_.get(); }

void Notifier::setCallback(utils::Callback* callback) { callback_.replace(callback); }

}  // namespace aip
}  // namespace qdn
