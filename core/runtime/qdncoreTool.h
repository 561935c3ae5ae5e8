// The public handle of a host tool. So far only the empty handle that the
// plug-in holds while no tool is selected; tools themselves come with the
// host bridge's tool objects.
#pragma once

namespace qdn {
namespace core {

class __IntToolData;

class Tool {
 public:
  // An empty handle.
  Tool();
  // Shares the other handle's record.
  Tool(const Tool& other);
  Tool& operator=(const Tool& other);
  virtual ~Tool();

  // True when the handle refers to no tool.
  virtual bool isEmpty() const;

 protected:
  __IntToolData* __data;
};

}  // namespace core
}  // namespace qdn
