#include "qdncoreAnnotator.h"

#include <exception>
#include <memory>

#include "qdnaipEventDispatcher.h"
#include "qdnaipHostAnnotator.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreDispatcher.h"

namespace qdn {
namespace core {

// One record per host annotator, kept in the core registry's annotator map
// under the host handle while handles hold it.
class __IntAnnotatorData : public __SharedRecord<AIAnnotatorHandle> {
 public:
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::KeepRegistered;
  static auto* registry() { return __coreMap(&CoreGlobals::annotators); }
  ~__IntAnnotatorData() override { __deleteAfterOwnRuns(static_cast<aip::Annotator*>(annotator)); }

  aip::HostAnnotator* annotator = nullptr;  // owned; null when empty
};

Annotator::Annotator() = default;

Annotator::Annotator(aip::HostAnnotator*& annotator) {
  const AIAnnotatorHandle handle = annotator ? annotator->annotatorHandle() : nullptr;
  if (handle) data_.adopt(annotator, handle, &__IntAnnotatorData::annotator);
}

Annotator::Annotator(const Annotator& other) = default;

Annotator::~Annotator() {}

Annotator& Annotator::operator=(const Annotator& other) {
  data_ = other.data_;
  return *this;
}

bool Annotator::operator==(const Annotator& other) const { return data_ == other.data_; }
bool Annotator::operator!=(const Annotator& other) const { return !(*this == other); }

aip::HostAnnotator* Annotator::bridgeAnnotator() const { return data_->annotator; }
bool Annotator::isEmpty() const { return !bridgeAnnotator(); }

// The annotator leaves every registry at once, found by itself, as a
// destroyed timer does, so that a new one may take its name; the bridge
// annotator, with the client's callback, goes at once unless its own
// callback runs, and then as that run returns.
void Annotator::destroy() {
  aip::HostAnnotator* annotator = bridgeAnnotator();
  if (!coreGlobals() || !annotator) return;
  data_.unregister();
  // The annotator goes whatever the host answers to turning it off: a
  // refusal is raised once it has gone, and ends no more than this call.
  std::exception_ptr refused;
  try {
    annotator->deactivate();
  } catch (...) {
    // Refusal: raised on (kept, and raised once the annotator has gone).
    refused = std::current_exception();
  }
  if (aip::EventDispatcher* events = __pluginEventDispatcher()) events->unregisterAnnotator(annotator);
  __IntDispatcherData::forgetAnnotator(annotator);
  data_->annotator = nullptr;
  __deleteAfterOwnRuns(static_cast<aip::Annotator*>(annotator));
  if (refused) std::rethrow_exception(refused);
}

AIAnnotatorHandle Annotator::handle() const { return isEmpty() ? nullptr : bridgeAnnotator()->annotatorHandle(); }
std::string Annotator::name() const { return isEmpty() ? std::string() : bridgeAnnotator()->annotatorName(); }
bool Annotator::isActive() const { return !isEmpty() && bridgeAnnotator()->isActive(); }

void Annotator::setActive(bool active) {
  if (active)
    activate();
  else
    deactivate();
}

void Annotator::activate() {
  if (!isEmpty()) bridgeAnnotator()->activate();
}

void Annotator::deactivate() {
  if (!isEmpty()) bridgeAnnotator()->deactivate();
}

int32_t Annotator::options() const { return isEmpty() ? 0 : bridgeAnnotator()->options() & kAIAnnotatorOptionMask; }

void Annotator::setOptions(int32_t options) {
  if (!isEmpty()) bridgeAnnotator()->setOptions(options & kAIAnnotatorOptionMask);
}

Callback* Annotator::callback() const {
  return isEmpty() ? nullptr : __ClientCallback::clientOf(bridgeAnnotator()->callback());
}

void Annotator::setCallback(const Callback& callback) {
  if (!isEmpty()) bridgeAnnotator()->setCallback(new __ClientCallback(__cloneCallback(callback)));
}

// --- File formats ------------------------------------------------------------------------

class __IntFileFormatData {
 public:
  virtual ~__IntFileFormatData() = default;

  AIFileFormatHandle handle = nullptr;
  std::string name;
  std::unique_ptr<FileFormat::AddData> addData;
  uint32_t options = 0;
  uint32_t second = 0;
};

FileFormat::FileFormat() : data_(new __IntFileFormatData) {}

FileFormat::FileFormat(AIFileFormatHandle handle) : FileFormat() {
  aip::suite(aip::sAIFileFormat, kAIFileFormatSuite, kAIFileFormatSuiteVersion);
  data_->handle = handle;
}

FileFormat::FileFormat(const FileFormat& other) : FileFormat() { *this = other; }

FileFormat::~FileFormat() { delete data_; }

FileFormat& FileFormat::operator=(const FileFormat& other) {
  if (this == &other) return *this;
  data_->handle = other.data_->handle;
  data_->name = other.data_->name;
  data_->options = other.data_->options;
  data_->second = other.data_->second;
  data_->addData.reset(other.data_->addData ? new AddData(*other.data_->addData) : nullptr);
  return *this;
}

bool FileFormat::isEmpty() const {
  if (data_->handle) return false;
  return !(!data_->name.empty() && data_->addData && data_->options != 0);
}

AIFileFormatHandle FileFormat::handle() const { return data_->handle; }

bool FileFormat::operator==(const FileFormat& other) const {
  if (data_->handle || data_->handle != other.data_->handle) return data_->handle == other.data_->handle;
  return data_->name == other.data_->name;
}

bool FileFormat::operator!=(const FileFormat& other) const { return !(*this == other); }

std::string FileFormat::name() const { return data_->name; }
void FileFormat::setName(const std::string& name) { data_->name = name; }
uint32_t FileFormat::options() const { return data_->options; }
void FileFormat::setOptions(uint32_t options) { data_->options = options; }
uint32_t FileFormat::secondValue() const { return data_->second; }
void FileFormat::setSecondValue(uint32_t value) { data_->second = value; }
const FileFormat::AddData* FileFormat::addData() const { return data_->addData.get(); }
void FileFormat::setAddData(const AddData& data) { data_->addData.reset(new AddData(data)); }

}  // namespace core
}  // namespace qdn
