// "AI Text Frame Suite": text-frame art and the text engine's frames.
#pragma once

#include "AIHandleTypes.h"
#include "ATETypes.h"
#include "SPTypes.h"

#define kAITextFrameSuite "AI Text Frame Suite"
#define kAITextFrameSuiteVersion 4

struct AITextFrameSuite {
  void* reserved0[14];
  // Function 14: the text engine's frame of a text-frame art, with one
  // reference for the caller; an error for any other art.
  AIErr (*GetATETextFrame)(AIArtHandle art, ATE::TextFrameRef* frame);
  // Function 15: the text-frame art of a text engine's frame.
  AIErr (*GetAITextFrame)(ATE::TextFrameRef frame, AIArtHandle* art);
};
SP_SUITE_FUNCTION(AITextFrameSuite, GetATETextFrame, 14);
SP_SUITE_FUNCTION(AITextFrameSuite, GetAITextFrame, 15);
