// An annotator that the plug-in adds to the host under a name: the host
// asks it to draw over the document views, and it runs its callback then
// (with the event dispatcher's current drawer). Its active state and option
// bits are the host's.
#pragma once

#include <AIAnnotator.h>

#include <cstdint>
#include <string>

#include "qdnaipAnnotations.h"
#include "qdncoreCallback.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace aip {

class HostAnnotator : public Annotator {
 public:
  // Adds an active annotator named `name` for the plug-in; takes `callback`
  // (may be null). When the host refuses, the handle stays null.
  HostAnnotator(const std::string& name, utils::Callback* callback);
  HostAnnotator(const HostAnnotator&) = delete;
  HostAnnotator& operator=(const HostAnnotator&) = delete;
  // Lets go of the callback; the host keeps the annotator.
  ~HostAnnotator() override;

  // Annotator: runs the callback counted; the handle and the name.
  void draw() override;
  AIAnnotatorHandle handle() const override;
  std::string name() const override;

  virtual AIAnnotatorHandle annotatorHandle() const;
  virtual std::string annotatorName() const;
  // Whether the host sends the annotator its messages; the host's refusal
  // to tell is raised (ai::Error).
  virtual bool isActive() const;
  virtual void activate();
  virtual void deactivate();
  // The option bits (kAIAnnotatorOptionMask); the host's refusal is raised.
  // setOptions passes the low three bits.
  virtual int32_t options() const;
  virtual void setOptions(int32_t options);
  // The callback, still this object's; setCallback takes a new one and
  // lets go of the old (deleted once the running callbacks have returned).
  virtual utils::Callback* callback() const;
  virtual void setCallback(utils::Callback* callback);

 private:
  AIAnnotatorHandle handle_ = nullptr;
  std::string name_;
  core::__OwnedPlatformCallback callback_;
};

}  // namespace aip
}  // namespace qdn
