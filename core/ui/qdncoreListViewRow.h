// The rows of a list view, until the list entries of the UI API take their
// place: a shared handle of an id, a value, enabled and editable flags and
// a client pointer (not owned). Copies share the row; a row made with an
// empty id is empty and answers the neutral values. The list view uses
// nothing of it but this interface, which the list entries have too.
#pragma once

#include <memory>
#include <string>

namespace qdn {
namespace core {

class ListEntry {
 public:
  ListEntry(const std::string& id, const std::string& value, void* userData = nullptr, bool enabled = true,
            bool editable = false);
  ListEntry(const ListEntry& other);
  virtual ~ListEntry();
  virtual ListEntry& operator=(const ListEntry& other);

  virtual bool isEmpty() const;
  virtual std::string id() const;
  virtual void setID(const std::string& id);
  virtual std::string value() const;
  virtual void setValue(const std::string& value);
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool isEditable() const;
  virtual void setEditable(bool editable);
  virtual void* userData() const;
  virtual void setUserData(void* data);
  virtual bool operator==(const ListEntry& other) const;
  virtual bool operator!=(const ListEntry& other) const;

 private:
  struct Row;
  std::shared_ptr<Row> row_;
};

}  // namespace core
}  // namespace qdn
