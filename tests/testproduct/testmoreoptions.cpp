// "Test More Options" shows the floating dialog "More Options" (kept until
// the item is chosen again or goes), made through the UI API's handles: the
// label "Find", the text field "overset", the check box "Match case" and
// the button "More options" below them. A click on the button lays the
// form out again, as a form that grows does: it removes every widget from
// the dialog (the button whose click runs included), makes the next check
// box of "Whole words", "Hidden layers" and "Locked layers", grows the
// dialog and adds the widgets back, the button below the new row; it then
// records "more options N" (N the check boxes now shown). Once all three
// are there, a click records "more options N" and lays out nothing new.

#include "testmoreoptions.h"

#include <iterator>
#include <memory>
#include <vector>

#include "qdncoreButton.h"
#include "qdncoreCheckbox.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreLabel.h"
#include "qdncoreTextField.h"
#include "testforms.h"
#include "testhandleitem.h"

namespace vtp {

namespace {
namespace testmoreoptions {

using qdn::core::Point;
using qdn::core::Size;

std::function<void(const std::string&)> recordEvent;

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

constexpr double kRow = 26;
constexpr double kWidth = 240;
const char* const kMoreOptions[] = {"Whole words", "Hidden layers", "Locked layers"};

struct MoreOptionsDialog {
  qdn::core::FloatingDialog dialog{"More Options", Size(kWidth, 4 * kRow)};
  qdn::core::Label find{Point(10, 10), "Find", 40};
  qdn::core::TextField field{Point(56, 8), "overset", 170};
  qdn::core::Checkbox matchCase{Point(10, 10 + kRow), "Match case", 200, qdn::core::CheckStateUnchecked};
  std::vector<std::unique_ptr<qdn::core::Checkbox>> more;
  qdn::core::Button button{Point(10, 10 + 2 * kRow), "More options", 110};

  MoreOptionsDialog() {
    const Run layOut([this] { moreOptions(); });
    button.setClickCallback(&layOut);
    addAll();
    dialog.show();
  }

  std::vector<qdn::core::Widget*> widgets() {
    std::vector<qdn::core::Widget*> all{&find, &field, &matchCase};
    for (auto& option : more) all.push_back(option.get());
    all.push_back(&button);
    return all;
  }

  void addAll() {
    for (qdn::core::Widget* widget : widgets()) dialog.addWidget(*widget);
  }

  // Runs inside the button's own click.
  void moreOptions() {
    for (qdn::core::Widget* widget : widgets()) dialog.removeWidget(*widget);
    if (more.size() < std::size(kMoreOptions)) {
      const double top = 10 + kRow * static_cast<double>(2 + more.size());
      more.push_back(std::make_unique<qdn::core::Checkbox>(Point(10, top), kMoreOptions[more.size()], 200,
                                                           qdn::core::CheckStateUnchecked));
      button.setPosition(Point(10, top + kRow));
      dialog.setSize(Size(kWidth, kRow * static_cast<double>(4 + more.size())));
    }
    addAll();
    record("more options " + std::to_string(more.size()));
  }
};

HandleFormItem<MoreOptionsDialog> item;

}  // namespace testmoreoptions
}  // namespace

void addMoreOptionsItem(std::function<void(const std::string&)> recorder) {
  testmoreoptions::recordEvent = std::move(recorder);
  testmoreoptions::item.add("Test More Options");
}

void removeMoreOptionsItem() {
  testmoreoptions::item.remove();
  testmoreoptions::recordEvent = nullptr;
}

}  // namespace vtp
