// The public handles of a host annotator (an object the host asks to draw
// over the document views) and of a host file format.
//
// Annotators: all handles of one host annotator share one record; copying
// a handle shares it. A live annotator is made by the dispatcher
// (__IntDispatcherData::addAnnotator) and reaches client code by assignment
// from the handle it answers; an empty annotator answers "", false, 0 and
// null and reaches no host function.
//
// File formats are values: each handle owns its record and assignment
// copies.
#pragma once

#include <AIAnnotator.h>
#include <AIFileFormat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qdncoreCallback.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace aip {
class HostAnnotator;
}  // namespace aip

namespace core {

class __IntAnnotatorData;
class __IntFileFormatData;

class Annotator {
 public:
  // An empty annotator.
  Annotator();
  // The handle of the bridge annotator's host annotator; takes the bridge
  // annotator over (see Layer's constructor for what becomes of it when the
  // record exists or the registry does not).
  explicit Annotator(aip::HostAnnotator*& annotator);
  Annotator(const Annotator& other);
  virtual ~Annotator();
  virtual Annotator& operator=(const Annotator& other);
  // Handles of one host annotator are equal; so are two empty ones.
  virtual bool operator==(const Annotator& other) const;
  virtual bool operator!=(const Annotator& other) const;
  virtual bool isEmpty() const;
  // Deactivates the host annotator and empties every handle that shares it.
  virtual void destroy();
  virtual AIAnnotatorHandle handle() const;
  virtual std::string name() const;
  virtual bool isActive() const;
  virtual void setActive(bool active);
  virtual void activate();
  virtual void deactivate();
  // The low three option bits.
  virtual int32_t options() const;
  virtual void setOptions(int32_t options);
  // The annotator's own clone of the callback it runs to draw (the caller
  // must not delete it); null when empty.
  virtual Callback* callback() const;
  virtual void setCallback(const Callback& callback);

  // The bridge annotator; null when empty. For the dispatcher.
  aip::HostAnnotator* bridgeAnnotator() const;

 private:
  __SharedRecordRef<__IntAnnotatorData> data_;
};

class FileFormat {
 public:
  // What a format needs when it is added to the host.
  class AddData {
   public:
    AddData() = default;
    AddData(const AddData& other) = default;
    virtual ~AddData() = default;

    uint32_t first = 0;
    std::string text;
    uint32_t second = 0;
    std::vector<std::string> texts;
  };

  // A format not yet known to the host.
  FileFormat();
  // The format of a host handle.
  explicit FileFormat(AIFileFormatHandle handle);
  FileFormat(const FileFormat& other);
  virtual ~FileFormat();
  // Copies the other's handle, name, options, second value and add data
  // (none when the other has none).
  virtual FileFormat& operator=(const FileFormat& other);
  // False with a host handle, or with a name, add data and options other
  // than 0; true otherwise.
  virtual bool isEmpty() const;
  virtual AIFileFormatHandle handle() const;
  // With a host handle on either side, the same handle; without, the same
  // name bytes.
  virtual bool operator==(const FileFormat& other) const;
  virtual bool operator!=(const FileFormat& other) const;

  std::string name() const;
  void setName(const std::string& name);
  uint32_t options() const;
  void setOptions(uint32_t options);
  uint32_t secondValue() const;
  void setSecondValue(uint32_t value);
  // The add data, the format's own; null when it has none.
  const AddData* addData() const;
  // Keeps a copy of `data`.
  void setAddData(const AddData& data);

 private:
  __IntFileFormatData* data_;  // owned
};

}  // namespace core
}  // namespace qdn
