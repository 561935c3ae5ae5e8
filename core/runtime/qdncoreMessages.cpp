/*
 * Wraps a host message, which arrives as a code and an untyped pointer, in an object of the class
 * for its kind. Each constructor passes its own code test to makeRecord, and the record that comes
 * back is owned by the Message base and marked valid only for a fitting code with a non-null
 * pointer. Kinds that carry more then copy host fields, read at fixed byte offsets, or the
 * caller's arguments into that record. Accessors cast the record back to the type their
 * constructor made, so a message given a foreign code answers with empty values.
 */
#include "qdncoreMessages.h"

#include <cstring>
#include <initializer_list>

#include <AIAnnotator.h>
#include <AIArtboardRange.h>
#include <AIFileFormat.h>

#include "qdnaipDocumentView.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreMessageData.h"

namespace qdn {
namespace core {

namespace {

// Codes first .. last in steps of 10.
bool inSteps(MessageType type, int32_t first, int32_t last) {
  // The range test comes first, so the remainder is taken of a non-negative difference. With first
  // 390 and last 490, code 430 passes (40 % 10 is 0), 435 fails on the remainder 5 and 500 fails
  // on the range.
  return type >= first && type <= last && (type - first) % 10 == 0;
}

// Serves code sets without an even step: of 80, 81, 90, 100 and 110, inSteps would miss 81.
bool isOneOf(MessageType type, std::initializer_list<int32_t> codes) {
  for (int32_t code : codes)
    if (type == code) return true;
  return false;
}

// A record of kind R for (type, message), valid when `own` holds for the
// code and there is a record.
template <class R>
R* makeRecord(MessageType type, void* message, bool own) {
  // A record is allocated even when the message will not be valid, so accessors can read `valid`
  // through __data without a null test. The Message constructor that receives the result becomes
  // its owner.
  R* record = new R(type, message);
  // Constructors read host fields on the strength of `valid` alone, so a null message has to clear
  // it even when the code fits.
  record->valid = own && message;
  return record;
}

// The pointer-sized field at byte `offset` of a host record.
template <class T>
T fieldAt(const void* record, size_t offset) {
  // Copying the bytes puts no alignment or aliasing demand on the host's memory. T decides how
  // many bytes are read and must match the width of the field. There is no null test here: callers
  // check `valid` or the pointer first.
  T value;
  std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
  return value;
}

// These offsets must agree with the host's own struct layouts. Nothing checks them at run time, so
// a wrong one would silently yield bytes of a neighbouring field.
constexpr size_t kPluginGroupArtOffset = 40;
constexpr size_t kFileFormatOffset = 32;
constexpr size_t kNotifyDataOffset = 48;
// The annotation record.
constexpr size_t kAnnotationViewOffset = 40;
// Read at pointer width, while the second flag is read as 32 bits; each counts as set when its
// value is non-zero.
constexpr size_t kAnnotationFirstFlagOffset = 56;
constexpr size_t kAnnotationSecondFlagOffset = 80;
constexpr size_t kAnnotationRectsOffset = 88;
constexpr size_t kAnnotationRectCountOffset = 96;
constexpr size_t kAnnotationPointerOffset = 104;
// The tool record.
constexpr size_t kToolCursorOffset = 40;
constexpr size_t kToolPressureOffset = 56;
// Holds a pointer to a separate event record; kEventModifiersOffset counts from the start of that
// record, not of the tool record.
constexpr size_t kToolEventOffset = 64;
constexpr size_t kToolSecondPressureOffset = 72;
// The first of three adjacent 16-bit angles, at bytes 74, 76 and 78.
constexpr size_t kToolAnglesOffset = 74;
constexpr size_t kEventModifiersOffset = 20;
// A pen's neutral pressure reads as the middle, not 127/255.
constexpr int16_t kNeutralPressure = 127;
constexpr double kPressureScale = 255.0;

// Maps 0 .. 255 onto 0 .. 1: 0 gives 0.0, 51 gives 0.2 and 255 gives 1.0. Only 127 is special,
// giving exactly 0.5 where the division would give about 0.498.
double pressureOf(int16_t value) { return value == kNeutralPressure ? 0.5 : value / kPressureScale; }

// The framework's modifier bits of the host's modifier word.
uint32_t modifiersOf(uint16_t host) {
  // Bits other than these three are dropped. A host word of 0x0A00 has shift and option set and
  // gives 1 | 2 = 3. The results must stay equal to ToolMessage's kShiftKey, kOptionKey and
  // kCommandKey, which clients test against.
  uint32_t flags = 0;
  if (host & 0x0200) flags |= 1;  // shift
  if (host & 0x0800) flags |= 2;  // option
  if (host & 0x0100) flags |= 4;  // command
  return flags;
}

}  // namespace

// --- Message -------------------------------------------------------------------------

Message::Message(__IntMsgData* record) : __data(record) {}

// The delete goes through the base record type although each kind allocated a derived one, so the
// record classes need a virtual destructor for their strings, vectors and handles to be released.
Message::~Message() { delete __data; }

// The record keeps the code it was built with even when it is not valid; the 0 is produced here,
// so code inside this file that reads record->type sees the real one.
MessageType Message::type() const { return __data->valid ? __data->type : static_cast<MessageType>(0); }

void* Message::data() const { return __data->valid ? __data->message : nullptr; }

// --- Kinds that hold nothing beyond the record -----------------------------------------

ActionMessage::ActionMessage(MessageType type, void* message)
    : Message(makeRecord<__IntActionMsgData>(type, message, type == MessageTypeActionManagerDoAction)) {}

// Accepts 40, 50, 60 and 70. The constructors below follow the same pattern with their own bounds.
ClipboardMessage::ClipboardMessage(MessageType type, void* message)
    : Message(makeRecord<__IntClipboardMsgData>(type, message, inSteps(type, 40, 70))) {}

FilterMessage::FilterMessage(MessageType type, void* message)
    : Message(makeRecord<__IntFilterMsgData>(type, message, inSteps(type, 120, 130))) {}

LayerListMessage::LayerListMessage(MessageType type, void* message)
    : Message(makeRecord<__IntLayerListMsgData>(type, message, inSteps(type, 140, 160))) {}

ObjectSetMessage::ObjectSetMessage(MessageType type, void* message)
    : Message(makeRecord<__IntObjectSetMsgData>(type, message, inSteps(type, 300, 380))) {}

PreferencesMessage::PreferencesMessage(MessageType type, void* message)
    : Message(makeRecord<__IntPrefsMsgData>(type, message, inSteps(type, 500, 530))) {}

// Takes twelve codes, 680 to 790. The next step, 800, belongs to TransformAgainMessage, so the
// upper bound must stay below it.
ToolboxMessage::ToolboxMessage(MessageType type, void* message)
    : Message(makeRecord<__IntToolboxMsgData>(type, message, inSteps(type, 680, 790))) {}

TransformAgainMessage::TransformAgainMessage(MessageType type, void* message)
    : Message(makeRecord<__IntTransformAgainMsgData>(type, message, type == MessageTypeTransformAgainGo)) {}

WorkspaceMessage::WorkspaceMessage(MessageType type, void* message)
    : Message(makeRecord<__IntWorkspaceMsgData>(type, message, inSteps(type, 810, 830))) {}

PluginMessage::PluginMessage(MessageType type, void* message)
    : Message(makeRecord<__IntPluginMsgData>(type, message, inSteps(type, 840, 860))) {}

AdapterMessage::AdapterMessage(MessageType type, void* message)
    : Message(makeRecord<__IntAdapterMsgData>(type, message, inSteps(type, 870, 940))) {}

PropertiesMessage::PropertiesMessage(MessageType type, void* message)
    : Message(makeRecord<__IntPropsMsgData>(type, message, inSteps(type, 950, 960))) {}

// --- Live effects -------------------------------------------------------------------------

LiveEffectMessage::LiveEffectMessage(MessageType type, void* message)
    : Message(makeRecord<__IntLiveEffectMsgData>(type, message, inSteps(type, 170, 260))) {}

// Lets a subclass replace the ten-code range by its single code. A subclass given another live
// effect code is not valid and reports type 0, although LiveEffectMessage itself would accept that
// code.
LiveEffectMessage::LiveEffectMessage(MessageType type, void* message, MessageType own)
    : Message(makeRecord<__IntLiveEffectMsgData>(type, message, type == own)) {}

LiveEffectEditParamsMessage::LiveEffectEditParamsMessage(MessageType type, void* message)
    : LiveEffectMessage(type, message, MessageTypeLiveEffectEditParameters) {}

LiveEffectGoMessage::LiveEffectGoMessage(MessageType type, void* message)
    : LiveEffectMessage(type, message, MessageTypeLiveEffectGoLive) {}

LiveEffectInterpolateMessage::LiveEffectInterpolateMessage(MessageType type, void* message)
    : LiveEffectMessage(type, message, MessageTypeLiveEffectInterpolateParameters) {}

LiveEffectInputMessage::LiveEffectInputMessage(MessageType type, void* message)
    : LiveEffectMessage(type, message, MessageTypeLiveEffectInputType) {}

LiveEffectConvertColorSpaceMessage::LiveEffectConvertColorSpaceMessage(MessageType type, void* message)
    : LiveEffectMessage(type, message, MessageTypeLiveEffectConvertColorSpace) {}

LiveEffectScaleParamsMessage::LiveEffectScaleParamsMessage(MessageType type, void* message)
    : LiveEffectMessage(type, message, MessageTypeLiveEffectScaleParameters) {}

LiveEffectMergeMessage::LiveEffectMergeMessage(MessageType type, void* message)
    : LiveEffectMessage(type, message, MessageTypeLiveEffectHandleMerge) {}

LiveEffectGetSVGFilterMessage::LiveEffectGetSVGFilterMessage(MessageType type, void* message)
    : LiveEffectMessage(type, message, MessageTypeLiveEffectGetSVGFilter) {}

LiveEffectAdjustColorsMessage::LiveEffectAdjustColorsMessage(MessageType type, void* message)
    : LiveEffectMessage(type, message, MessageTypeLiveEffectAdjustColors) {}

LiveEffectIsCompatibleMessage::LiveEffectIsCompatibleMessage(MessageType type, void* message)
    : LiveEffectMessage(type, message, MessageTypeLiveEffectIsCompatible) {}

// --- Custom art ------------------------------------------------------------------------------

CustomArtMessage::CustomArtMessage(MessageType type, void* message)
    : Message(makeRecord<__IntPluginGroupMsgData>(type, message, inSteps(type, 390, 490))) {
  // The art is read only after the validity test, because `message` may be null. For the two
  // excluded codes the message is still valid and data() still hands out the record; only the art
  // stays unset.
  auto* record = static_cast<__IntPluginGroupMsgData*>(__data);
  // The disallow-art-type and show-contents records carry no art.
  if (record->valid && !isOneOf(type, {MessageTypePluginGroupDisallowArtType,
                                       MessageTypePluginGroupPluginGroupShowContents}))
    record->art = fieldAt<AIArtHandle>(message, kPluginGroupArtOffset);
}

AIArtHandle CustomArtMessage::artHandle() const {
  const auto* record = static_cast<const __IntPluginGroupMsgData*>(__data);
  return record->valid ? record->art : nullptr;
}

// --- Menus ---------------------------------------------------------------------------------------

MenuMessage::MenuMessage(const MenuItem& item, MessageType type, void* message)
    : Message(makeRecord<__IntMenuMsgData>(type, message, inSteps(type, 270, 280))) {
  // The item is stored only for a valid message, so one built for a wrong code takes no handle on
  // the client's item.
  auto* record = static_cast<__IntMenuMsgData*>(__data);
  if (record->valid) record->item = item;
}

// The pointer leads into the message's own record and dies with the message; a caller that needs
// the item longer should copy the MenuItem.
MenuItem* MenuMessage::menuItem() const {
  auto* record = static_cast<__IntMenuMsgData*>(__data);
  return record->valid ? &record->item : nullptr;
}

// --- Notifications --------------------------------------------------------------------------

NotifyMessage::NotifyMessage(const Notifier& notifier, MessageType type, void* message)
    : Message(makeRecord<__IntNotifyMsgData>(type, message, type == MessageTypeNotifierNotify)) {
  auto* record = static_cast<__IntNotifyMsgData*>(__data);
  if (!record->valid) return;
  record->notifier = notifier;
  // This field may be null. It is passed on as it is, since the notification constructors test for
  // that themselves.
  const void* details = fieldAt<void*>(message, kNotifyDataOffset);
  // The notifier's type, not the message code, picks the details class, as every notification
  // arrives under the same code. If the host sent no data, an object is still made but its
  // isValid() is false, so a non-null details() alone does not prove there is content.
  if (notifier.type() == NotifierTypeArtObjectsChanged)
    record->details.reset(new ArtObjectsChangedNotification(notifier.type(), details));
  else if (notifier.type() == NotifierTypeArtSymbolSetDetailedChange)
    record->details.reset(new ArtSymbolSetChangedNotification(notifier.type(), details));
}

Notifier* NotifyMessage::notifier() const {
  auto* record = static_cast<__IntNotifyMsgData*>(__data);
  return record->valid ? &record->notifier : nullptr;
}

Notification* NotifyMessage::details() const {
  auto* record = static_cast<__IntNotifyMsgData*>(__data);
  return record->valid ? record->details.get() : nullptr;
}

// --- Annotations ---------------------------------------------------------------------------

AnnotatorMessage::AnnotatorMessage(const Annotator& annotator, MessageType type, void* message)
    : Message(makeRecord<__IntAnnotatorMsgData>(type, message, inSteps(type, 20, 30))) {
  auto* record = static_cast<__IntAnnotatorMsgData*>(__data);
  // Leaving here keeps the reads below away from a null or foreign record.
  if (!record->valid) return;
  record->annotator = annotator;
  record->firstFlag = fieldAt<void*>(message, kAnnotationFirstFlagOffset) != nullptr;
  record->secondFlag = fieldAt<int32_t>(message, kAnnotationSecondFlagOffset) != 0;
  // The wrapper view is allocated here and offered to the framework's DocumentView on the next
  // line.
  aip::DocumentView* view = new aip::DocumentView(fieldAt<AIDocumentViewHandle>(message, kAnnotationViewOffset));
  record->view = DocumentView(view);
  // An empty DocumentView is taken as not having kept the new view, which is then freed here.
  // Otherwise the view must not be deleted, since record->view is using it.
  if (view && record->view.isEmpty()) delete view;
  record->hostPointer = fieldAt<void*>(message, kAnnotationPointerOffset);
  // The host passes an array pointer and a separate count; a null pointer or a count of zero or
  // less leaves the list empty.
  const auto* rects = fieldAt<const AIRealRect*>(message, kAnnotationRectsOffset);
  const int32_t count = fieldAt<int32_t>(message, kAnnotationRectCountOffset);
  // Corners become origin and size with no sign change: left 10, top 50, right 30, bottom 20 gives
  // width 20 and height -30. The values are copied, so the list does not depend on the host's
  // array after construction.
  for (int32_t i = 0; rects && i < count; ++i)
    record->rects.emplace_back(rects[i].left, rects[i].top, rects[i].right - rects[i].left,
                               rects[i].bottom - rects[i].top);
}

Annotator* AnnotatorMessage::annotator() const {
  auto* record = static_cast<__IntAnnotatorMsgData*>(__data);
  return record->valid ? &record->annotator : nullptr;
}

DocumentView* AnnotatorMessage::view() const {
  auto* record = static_cast<__IntAnnotatorMsgData*>(__data);
  return record->valid ? &record->view : nullptr;
}

// This and the next three accessors do not test `valid`. On a message that is not valid the
// constructor returned before setting these fields, so they give the record's initial values.
void* AnnotatorMessage::hostPointer() const { return static_cast<__IntAnnotatorMsgData*>(__data)->hostPointer; }
bool AnnotatorMessage::firstFlag() const { return static_cast<__IntAnnotatorMsgData*>(__data)->firstFlag; }
bool AnnotatorMessage::secondFlag() const { return static_cast<__IntAnnotatorMsgData*>(__data)->secondFlag; }
const std::vector<Rect>& AnnotatorMessage::rects() const { return static_cast<__IntAnnotatorMsgData*>(__data)->rects; }

// --- File formats --------------------------------------------------------------------------

FileFormatMessage::FileFormatMessage(MessageType type, void* message)
    : Message(makeRecord<__IntFileFormatMsgData>(
          type, message,
          isOneOf(type, {80, 81, 90, 100, 110}) && message && fieldAt<AIFileFormatHandle>(message, kFileFormatOffset))) {
  // Runs for every message built, valid or not. The handle was already read during base
  // construction, where `message` had to be tested before fieldAt because makeRecord had not yet
  // checked it.
  aip::suite(aip::sAIArtboardRange, kAIArtboardRangeSuite, kAIArtboardRangeSuiteVersion);
  auto* record = static_cast<__IntFileFormatMsgData*>(__data);
  if (record->valid) record->format = FileFormat(fieldAt<AIFileFormatHandle>(message, kFileFormatOffset));
}

FileFormat* FileFormatMessage::fileFormat() const {
  auto* record = static_cast<__IntFileFormatMsgData*>(__data);
  return record->valid ? &record->format : nullptr;
}

// --- Timers ----------------------------------------------------------------------------------

TimerMessage::TimerMessage(const Timer& timer, MessageType type, void* message)
    : Message(makeRecord<__IntTimerMsgData>(type, message, type == MessageTypeTimerGo)) {
  auto* record = static_cast<__IntTimerMsgData*>(__data);
  // As with menu items and notifiers, the client's timer is held only when the code and record are
  // good.
  if (record->valid) record->timer = timer;
}

Timer* TimerMessage::timer() const {
  auto* record = static_cast<__IntTimerMsgData*>(__data);
  return record->valid ? &record->timer : nullptr;
}

// --- Tool messages ----------------------------------------------------------------------------

ToolMessage::ToolMessage(const Tool& tool, MessageType type, void* message)
    : Message(makeRecord<__IntToolMsgData>(type, message, inSteps(type, 550, 670))) {
  auto* record = static_cast<__IntToolMsgData*>(__data);
  if (!record->valid) return;
  record->tool = tool;
  // The y coordinate changes sign between the host's axis and the artboard's: a host pair (72,
  // -200) becomes (72, 200). The second double lies directly after the first, at byte 48.
  record->cursor = ArtboardPoint(fieldAt<double>(message, kToolCursorOffset),
                                 -fieldAt<double>(message, kToolCursorOffset + sizeof(double)));
  record->pressure = pressureOf(fieldAt<int16_t>(message, kToolPressureOffset));
  record->secondPressure = pressureOf(fieldAt<int16_t>(message, kToolSecondPressureOffset));
  // The index order is a contract with the accessors: 0 is tilt, 1 is bearing and 2 is rotation.
  for (size_t i = 0; i < 3; ++i) {
    const int16_t degrees = fieldAt<int16_t>(message, kToolAnglesOffset + i * sizeof(int16_t));
    // Zero is built in radians, matching the 0 radians that the accessors promise for a message
    // that is not valid; other values keep the host's whole degrees.
    record->angles[i] = degrees == 0 ? Angle(0, Angle::Radians) : Angle(degrees, Angle::Degrees);
  }
  // Without an event record the modifiers keep their initial value.
  if (const void* event = fieldAt<const void*>(message, kToolEventOffset))
    record->modifiers = modifiersOf(fieldAt<uint16_t>(event, kEventModifiersOffset));
}

namespace {

// Puts the validity test and the cast in one place for the accessors below. The cast holds because
// only ToolMessage calls this, with the record its constructor made.
const __IntToolMsgData* validTool(const __IntMsgData* data) {
  return data->valid ? static_cast<const __IntToolMsgData*>(data) : nullptr;
}

}  // namespace

// These accessors return copies, unlike the kinds that hand out pointers into their record, so the
// results outlive the message.
Tool ToolMessage::tool() const { return validTool(__data) ? validTool(__data)->tool : Tool(); }
ArtboardPoint ToolMessage::cursor() const { return validTool(__data) ? validTool(__data)->cursor : ArtboardPoint(); }
double ToolMessage::pressure() const { return validTool(__data) ? validTool(__data)->pressure : 0.5; }
double ToolMessage::secondPressure() const { return validTool(__data) ? validTool(__data)->secondPressure : 0.5; }
Angle ToolMessage::tilt() const { return validTool(__data) ? validTool(__data)->angles[0] : Angle(); }
Angle ToolMessage::bearing() const { return validTool(__data) ? validTool(__data)->angles[1] : Angle(); }
Angle ToolMessage::rotation() const { return validTool(__data) ? validTool(__data)->angles[2] : Angle(); }
uint32_t ToolMessage::modifiers() const { return validTool(__data) ? validTool(__data)->modifiers : 0; }

// --- Custom messages --------------------------------------------------------------------------

CustomMessage::CustomMessage(const std::string& caller, const std::string& selector, MessageType type,
                             void* message)
    : Message(makeRecord<__IntCustomMsgData>(type, message, type == MessageTypeCustom)) {
  auto* record = static_cast<__IntCustomMsgData*>(__data);
  // Tests the code rather than `valid`, so the texts are stored even when the host record is null;
  // caller() and selector() still answer empty strings then.
  if (record->type != MessageTypeCustom) return;
  record->caller = caller;
  record->selector = selector;
}

std::string CustomMessage::caller() const {
  const auto* record = static_cast<const __IntCustomMsgData*>(__data);
  return record->valid ? record->caller : std::string();
}

std::string CustomMessage::selector() const {
  const auto* record = static_cast<const __IntCustomMsgData*>(__data);
  return record->valid ? record->selector : std::string();
}

}  // namespace core
}  // namespace qdn
