// The public handle of a unique identifier that the host gives an art
// object: its name, and the art that carries it (also after other changes
// to the document). All handles of one host identifier share the host
// bridge's wrapper; an empty handle answers null, "" and false.
#pragma once

#include <AIHandleTypes.h>

#include <string>

namespace qdn {
namespace aip {
class UID;
}  // namespace aip

namespace core {

class Art;

class UID {
 public:
  // An empty handle.
  UID();
  // A handle of the wrapper's identifier; the caller keeps its own count.
  explicit UID(aip::UID* wrapper);
  UID(const UID& other);
  virtual ~UID();
  virtual UID& operator=(const UID& other);
  // Handles of one identifier are equal; so are two empty handles.
  virtual bool operator==(const UID& other) const;
  virtual bool operator!=(const UID& other) const;
  virtual AIUIDRef uidRef() const;
  virtual bool isEmpty() const;
  // A new handle, owned by the caller, of the art that carries the
  // identifier; null when none does (the art was disposed).
  virtual Art* art() const;
  // The identifier's name with the host's escapes decoded; "" when it has
  // none. The host's refusal is raised (ai::Error).
  virtual std::string name() const;

  aip::UID* wrapper() const { return wrapper_; }

 private:
  aip::UID* wrapper_;
};

}  // namespace core
}  // namespace qdn
