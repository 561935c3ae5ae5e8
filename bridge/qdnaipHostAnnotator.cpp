#include "qdnaipHostAnnotator.h"

#include "qdnaipBasePlugin.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {

const AIAnnotatorSuite* annotatorSuite() {
  return suite(sAIAnnotator, kAIAnnotatorSuite, kAIAnnotatorSuiteVersion);
}

}  // namespace

// The callback is this object's from the first line: the name, which can
// fail to be copied, follows it.
HostAnnotator::HostAnnotator(const std::string& name, utils::Callback* callback) : callback_(callback) {
  name_ = name;
  const AIAnnotatorSuite* annotators = annotatorSuite();
  const BasePlugin* plugin = BasePlugin::instance();
  AIErr refused = kNoErr;
  if (annotators)
    keptAnswer(annotators->AddAnnotator(plugin ? plugin->pluginRef() : nullptr, name_.c_str(), &handle_), &refused);
  if (refused != kNoErr) handle_ = nullptr;
}

HostAnnotator::~HostAnnotator() = default;

void HostAnnotator::draw() { callback_.run(); }

AIAnnotatorHandle HostAnnotator::handle() const { return handle_; }
std::string HostAnnotator::name() const { return name_; }
AIAnnotatorHandle HostAnnotator::annotatorHandle() const { return handle_; }
std::string HostAnnotator::annotatorName() const { return name_; }

// The host's refusal of a read is raised: false or 0 would be taken for the
// annotator's state, and acted on by the client that asked.
bool HostAnnotator::isActive() const {
  const AIAnnotatorSuite* annotators = annotatorSuite();
  ASBoolean active = false;
  if (!annotators) return false;
  raiseRefused(annotators->GetAnnotatorActive(handle_, &active));
  return active;
}

void HostAnnotator::activate() {
  if (const AIAnnotatorSuite* annotators = annotatorSuite())
    neutralAnswer(annotators->SetAnnotatorActive(handle_, true), NeutralPlace::kAnnotationDrawing);
}

void HostAnnotator::deactivate() {
  if (const AIAnnotatorSuite* annotators = annotatorSuite())
    neutralAnswer(annotators->SetAnnotatorActive(handle_, false), NeutralPlace::kAnnotationDrawing);
}

int32_t HostAnnotator::options() const {
  const AIAnnotatorSuite* annotators = annotatorSuite();
  ai_int32 options = 0;
  if (!annotators) return 0;
  raiseRefused(annotators->GetAnnotatorOptions(handle_, &options));
  return options;
}

void HostAnnotator::setOptions(int32_t options) {
  if (const AIAnnotatorSuite* annotators = annotatorSuite())
    neutralAnswer(annotators->SetAnnotatorOptions(handle_, options & kAIAnnotatorOptionMask),
                  NeutralPlace::kAnnotationDrawing);
}

utils::Callback* HostAnnotator::callback() const { return callback_.get(); }

void HostAnnotator::setCallback(utils::Callback* callback) { callback_.replace(callback); }

}  // namespace aip
}  // namespace qdn
