// Not a test: the fixture of the text model's tests. The system's text code
// runs beside the simulated host, over one document of text frames.
#pragma once

#include <AITextFrame.h>
#include <IText.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "qdnTestHost.h"
#include "qdnTestSlots.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnaipTextRange.h"
#include "qdnaipTextSuites.h"
#include "qdncoreTextRange.h"
#include "qdncoreWrap.h"
#include "vhDocumentReader.h"
#include "vhDocuments.h"
#include "vhTextEngine.h"

namespace qdntest {

// Size 10 throughout: 5 points a character, 12 points a line.
inline const char* const kTextFrames = R"({ "name": "Frames", "layers": [ { "name": "L", "art": [
    { "type": "text", "kind": "point", "name": "Point", "size": 10, "text": "Any length of text at all" },
    { "type": "text", "kind": "area", "name": "Fits", "size": 10, "bounds": [0, 0, 50, 24], "text": "Spring sale" },
    { "type": "text", "kind": "area", "name": "OverByOne", "size": 10, "bounds": [0, 0, 25, 12], "text": "abcde f" },
    { "type": "text", "kind": "area", "name": "Empty", "size": 10, "bounds": [0, 0, 50, 24] },
    { "type": "text", "kind": "area", "name": "First", "capacity": 4, "text": "abcdefghijkl", "next": "Second" },
    { "type": "text", "kind": "area", "name": "Second", "capacity": 4, "next": "Last" },
    { "type": "text", "kind": "area", "name": "Last", "capacity": 3 },
    { "type": "text", "kind": "path", "name": "OnPath", "size": 10, "bounds": [0, 0, 30, 30], "text": "along the path" },
    { "type": "text", "kind": "point", "name": "Paragraphs", "text": "ab\rcd\r\nef" },
    { "type": "path", "name": "Shape", "bounds": [0, 0, 10, 10] } ] } ] })";

class TextTest : public TestHost {
 protected:
  void SetUp() override {
    TestHost::SetUp();
    std::string problem;
    auto document = vhost::readDocumentText(kTextFrames, "frames.json", problem);
    ASSERT_TRUE(document) << problem;
    vhost::Documents::instance().open(std::move(document));
  }
  // Every host text object must have been given back, the registry's text
  // maps emptied with them.
  void TearDown() override {
    EXPECT_EQ(engine().liveObjects(), 0u) << "host text objects not given back";
    if (qdn::aip::PluginGlobals* globals = qdn::aip::existingPluginGlobals()) {
      EXPECT_TRUE(globals->textRanges.empty()) << "range wrappers left in the registry";
      EXPECT_TRUE(globals->textParas.empty()) << "paragraph wrappers left in the registry";
      EXPECT_TRUE(globals->textWords.empty()) << "word wrappers left in the registry";
      EXPECT_TRUE(globals->textRangeSets.empty()) << "range set wrappers left in the registry";
      EXPECT_TRUE(globals->textTabStops.empty()) << "tab stop wrappers left in the registry";
      EXPECT_TRUE(globals->textCharStyleSets.empty() && globals->textParaStyleSets.empty() &&
                  globals->textCharStyles.empty() && globals->textParaStyles.empty())
          << "style wrappers left in the registry";
      EXPECT_TRUE(globals->textTabStopSets.empty()) << "tab ruler wrappers left in the registry";
      EXPECT_TRUE(globals->textCharInspectors.empty() && globals->textParaInspectors.empty())
          << "inspector wrappers left in the registry";
      EXPECT_TRUE(globals->textCharFeatures.empty() && globals->textParaFeatures.empty())
          << "feature set wrappers left in the registry";
      EXPECT_TRUE(globals->textStories.empty() && globals->textStorySets.empty())
          << "story wrappers left in the registry";
    }
    TestHost::TearDown();
  }

  vhost::TextEngine& engine() { return vhost::TextEngine::instance(); }

  AIArtHandle artNamed(const std::string& name) {
    vhost::Art* art = vhost::Documents::instance().current()->findArt(name);
    EXPECT_NE(art, nullptr) << name;
    return art ? art->handle() : nullptr;
  }

  // The host's frame of a text-frame art, through the SDK (the suites
  // acquired first, as the text model acquires them).
  ATE::ITextFrame frameNamed(const std::string& name) {
    qdn::aip::acquireTextEngineSuites(&qdn::aip::textFrameSuite());
    ATE::TextFrameRef frame = nullptr;
    EXPECT_EQ(qdn::aip::sAITextFrame->GetATETextFrame(artNamed(name), &frame), kSPNoError) << name;
    return ATE::ITextFrame(frame);
  }
  // The frame's whole text, overflow included.
  ATE::ITextRange rangeNamed(const std::string& name) { return frameNamed(name).GetTextRange(true); }
  // A handle over the host range of a frame's whole text.
  std::unique_ptr<qdn::core::TextRange> handleOf(const std::string& frame) {
    qdn::aip::TextRange* wrapper = qdn::aip::TextRange::acquire(rangeNamed(frame).GetRef());
    EXPECT_NE(wrapper, nullptr);
    void* storage = ::operator new(sizeof(qdn::core::TextRange));
    std::unique_ptr<qdn::core::TextRange> handle(qdn::core::wrapTextRange(storage, wrapper));
    wrapper->release();
    return handle;
  }
  vhost::Story& storyOf(const std::string& frame) {
    return *vhost::Documents::instance().current()->findArt(frame)->textFrame()->story;
  }
};

// The common operations of text handle class H head its table, in order:
// the destructor (two slots), operator=, operator==, operator!=, the SDK
// getter and isEmpty.
template <class H, class Sdk>
void expectCommonOperationsFirst(Sdk* (H::*getter)() const) {
  EXPECT_EQ(slotOf(static_cast<H& (H::*)(const H&)>(&H::operator=)), 2);
  EXPECT_EQ(slotOf(static_cast<bool (H::*)(const H&) const>(&H::operator==)), 3);
  EXPECT_EQ(slotOf(static_cast<bool (H::*)(const H&) const>(&H::operator!=)), 4);
  EXPECT_EQ(slotOf(getter), 5);
  EXPECT_EQ(slotOf(&H::isEmpty), 6);
}

// Values as the tables of attribute tests show them; a double with all the
// digits that tell a single-precision value from the double it came from.
inline std::string text(bool v) { return v ? "true" : "false"; }
inline std::string text(int32_t v) { return std::to_string(v); }
inline std::string text(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// One attribute of a feature set of class F: its setter with the row's
// value, its getter (whether assigned, and the value as text) and its
// clearer (null: none).
template <class F>
struct FeatureRow {
  const char* name;
  std::function<void(F&)> set;
  std::function<bool(const F&, std::string&)> get;
  std::function<void(F&)> clear;
  std::string shown;
};

// A row of class F for the getter, setter and clearer named, whose value of
// type Type is `value` and reads back as `shown` (text(Type) shows it).
#define QDN_FEATURE_ROW(F, getter, setter, clearer, Type, value, shown) \
  qdntest::FeatureRow<F> {                                              \
    #getter, [&](F& f) { f.setter(value); },                            \
        [](const F& f, std::string& out) {                              \
          Type v{};                                                     \
          const bool assigned = f.getter(v);                            \
          out = text(v);                                                \
          return assigned;                                              \
        },                                                              \
        [](F& f) { f.clearer(); }, shown                                \
  }

// An error code for injected failures.
constexpr int32_t kInjected = 0x4641494C;  // 'FAIL'

}  // namespace qdntest
