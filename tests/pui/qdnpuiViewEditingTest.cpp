// In-place editing in every view that edits (the column view, the
// hierarchical column view and the tree view), ended each way the user or
// the client can end it: the typed text lands in the cell that was edited
// and the edit callback names that cell, whatever the click that ended it
// named. And the native rows of the tree views go with a row removed, so
// that the caller may delete it.

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "qdnTestWidgets.h"
#include "qdnpuiColumnView.h"
#include "qdnpuiHierColumnView.h"
#include "qdnpuiHierarchicalView.h"
#include "qdnpuiTextField.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace {
namespace qdnpuiViewEditingTest {

using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::pui::BaseColumnEntryData;
using qdn::pui::BaseTreeColumnEntryData;
using qdn::pui::BaseTreeEntryData;
using qdn::pui::ColumnEntryData;
using qdn::pui::ColumnView;
using qdn::pui::EntryImageIDs;
using qdn::pui::HierarchicalView;
using qdn::pui::HierColumnView;
using qdn::pui::TextField;
using qdn::pui::TreeColumnEntryData;
using qdn::pui::TreeColumnEntryVector;
using qdn::pui::TreeEntryVector;
using qdn::pui::Widget;
using qdntest::ContentWindow;
using qdntest::FunctionCallback;

using TreeEntry = qdn::pui::TreeEntryData<void*>;

int whole(double v) { return static_cast<int>(qdn::utils::round(v)); }

// The rows a=[Alpha|one], b=[Beta|two], c=[Gamma|three] (the tree view:
// their first texts), a's cells not editable, b's and c's editable.
const std::vector<std::string> kIds{"a", "b", "c"};
const std::vector<std::vector<std::string>> kTexts{{"Alpha", "one"}, {"Beta", "two"}, {"Gamma", "three"}};

// A view of one kind in a content window, its rows as above, with b's last
// cell edited; its edit callbacks are recorded as "edit ROW:COLUMN".
class Subject {
 public:
  virtual ~Subject() = default;
  virtual Widget& widget() = 0;
  // The control's label editor; null when none is open.
  virtual HWND editor() = 0;
  // A point of the cell (the tree view: 0 its label, 1 its row right of
  // the label), in the control's client pixels.
  virtual POINT cell(size_t row, int column) = 0;
  // The rows as "a=[Alpha|one] ...".
  virtual std::string rows() = 0;
  // New rows with the same texts, the old ones deleted.
  virtual void replaceRows() = 0;
  // Takes the row out of the view and deletes it; false when it had none.
  virtual bool removeRow(const std::string& id) = 0;
  // Moves the row to the top; false when the view refused.
  virtual bool moveRowFirst(const std::string& id) = 0;
  // Inserts a row d=[Delta|four] (the tree view: d=[Delta]) at the top.
  virtual bool insertRowFirst() = 0;
  // Takes the row out of the view's own list and deletes it, as a client
  // may, the view told nothing until its next update.
  virtual void deleteRowUntold(const std::string& id) = 0;
  // The control's rows.
  virtual int nativeRows() = 0;
  // Selects the row as the program does (a timer, a notifier).
  virtual bool selectRow(const std::string& id) = 0;
  // From now on the edit callback deletes the view, as a client may when
  // the edit was its last use of it; after that the subject's view is gone.
  virtual void deleteViewOnEdit() = 0;
  virtual bool viewGone() const = 0;
  // The cell that is edited and its name in the callback.
  virtual int editedColumn() const { return 1; }
  std::string editedCell() const { return "b:" + std::to_string(editedColumn()); }

  HWND control() { return widget().platformWidget()->GetSafeHwnd(); }
  // A point below the last row.
  POINT belowTheRows() {
    const POINT last = cell(kIds.size() - 1, 0);
    return POINT{last.x, last.y + whole(30 * widget().scaleFactor(widget().window()))};
  }

  std::vector<std::string> edits;
};

// The label rectangle of a tree control's top-level item `row`.
RECT treeLabel(HWND tree, size_t row) {
  auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  for (size_t i = 0; item && i < row; ++i)
    item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
  RECT r{};
  *reinterpret_cast<HTREEITEM*>(&r) = item;
  ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
  return r;
}

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += (out.empty() ? "" : "|") + t;
  return out;
}

// The rows of a column view as "a=[Alpha|one] ...".
template <class Rows>
std::string cellTexts(Rows& rows) {
  std::string out;
  for (auto* e : rows) out += (out.empty() ? "" : " ") + e->id() + "=[" + joined(e->values()) + "]";
  return out;
}

// Takes the top-level row with the id out of a view's own list and deletes
// it.
template <class Rows>
void deleteUntold(Rows& rows, const std::string& id) {
  for (auto at = rows.begin(); at != rows.end(); ++at) {
    if ((*at)->id() != id) continue;
    std::unique_ptr<typename std::remove_pointer<typename Rows::value_type>::type> row(*at);
    rows.erase(at);
    return;
  }
}

// Records a column view's edit callbacks as "edit ROW:COLUMN".
template <class View>
void recordEdits(View& view, std::vector<std::string>& edits) {
  view.setEditCallback(new FunctionCallback([&view, &edits] {
    edits.push_back("edit " + view.editedEntry()->id() + ":" + std::to_string(view.editedColumn()));
  }));
}

// The view's edit callback deletes the view, recorded as "deleted".
template <class View>
void deleteOnEdit(std::unique_ptr<View>& view, std::vector<std::string>& edits) {
  view->setEditCallback(new FunctionCallback([&view, &edits] {
    edits.push_back("deleted");
    view.reset();
  }));
}

class ColumnsSubject : public Subject {
 public:
  ColumnsSubject() : view_(new ColumnView(2, true, Rect(10, 10, 240, 120))) {
    view_->setColumnWidths({80, 80});
    replaceRows();
    recordEdits(*view_, edits);
  }
  Widget& widget() override { return *view_; }
  HWND editor() override { return reinterpret_cast<HWND>(::SendMessageW(control(), LVM_GETEDITCONTROL, 0, 0)); }
  POINT cell(size_t row, int column) override {
    RECT r{};
    r.left = LVIR_BOUNDS;
    ::SendMessageW(control(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    const double s = view_->scaleFactor(view_->window());
    return POINT{whole(s * (80 * column + 40)), (r.top + r.bottom) / 2};
  }
  std::string rows() override { return cellTexts(*view_->entries()); }
  bool removeRow(const std::string& id) override {
    std::unique_ptr<BaseColumnEntryData> removed(view_->removeEntry(id));
    return removed != nullptr;
  }
  bool moveRowFirst(const std::string& id) override { return view_->reorderEntry(id, ""); }
  void deleteRowUntold(const std::string& id) override { deleteUntold(*view_->entries(), id); }
  bool insertRowFirst() override {
    return view_->insertEntry(new ColumnEntryData("d", {"Delta", "four"}, std::vector<EntryImageIDs>{}, {}, true), "");
  }
  int nativeRows() override { return static_cast<int>(::SendMessageW(control(), LVM_GETITEMCOUNT, 0, 0)); }
  bool selectRow(const std::string& id) override { return view_->setCurrentEntry(id); }
  void replaceRows() override {
    qdn::pui::ColumnEntryVector fresh;
    for (size_t i = 0; i < kIds.size(); ++i) fresh.push_back(row(i));
    view_->setEntriesAndUpdate(fresh, true);
  }

  void deleteViewOnEdit() override { deleteOnEdit(view_, edits); }
  bool viewGone() const override { return !view_; }

 private:
  static ColumnEntryData* row(size_t i) {
    const bool editable = i > 0;
    return new ColumnEntryData(kIds[i], kTexts[i], std::vector<EntryImageIDs>{}, {editable, editable}, true);
  }
  std::unique_ptr<ColumnView> view_;
};

class HierColumnsSubject : public Subject {
 public:
  HierColumnsSubject() : view_(new HierColumnView(Rect(10, 10, 240, 120), 2, true)) {
    view_->setColumnWidths({80, 80});
    replaceRows();
    recordEdits(*view_, edits);
  }
  Widget& widget() override { return *view_; }
  HWND editor() override { return reinterpret_cast<HWND>(::SendMessageW(control(), TVM_GETEDITCONTROL, 0, 0)); }
  POINT cell(size_t row, int column) override {
    const RECT r = treeLabel(control(), row);
    const double s = view_->scaleFactor(view_->window());
    return POINT{column == 0 ? r.left + whole(20 * s) : whole(s * (80 * column + 40)), (r.top + r.bottom) / 2};
  }
  std::string rows() override { return cellTexts(*view_->entries()); }
  bool removeRow(const std::string& id) override {
    std::unique_ptr<BaseTreeColumnEntryData> removed(view_->removeEntry({id}));
    return removed != nullptr;
  }
  bool moveRowFirst(const std::string& id) override { return view_->reorderEntry({id}, {""}); }
  void deleteRowUntold(const std::string& id) override { deleteUntold(*view_->entries(), id); }
  bool insertRowFirst() override {
    std::unique_ptr<TreeColumnEntryData> row(
        new TreeColumnEntryData("d", {"Delta", "four"}, std::vector<EntryImageIDs>{}, {}, true, false));
    if (!view_->insertEntry(row.get(), {""})) return false;
    row.release();
    return true;
  }
  int nativeRows() override { return static_cast<int>(::SendMessageW(control(), TVM_GETCOUNT, 0, 0)); }
  bool selectRow(const std::string& id) override { return view_->setCurrentIDPath({id}); }
  void replaceRows() override {
    TreeColumnEntryVector fresh;
    for (size_t i = 0; i < kIds.size(); ++i) {
      const bool editable = i > 0;
      fresh.push_back(new TreeColumnEntryData(kIds[i], kTexts[i], std::vector<EntryImageIDs>{}, {editable, editable},
                                              true, false));
    }
    view_->setEntriesAndUpdate(fresh, true);
  }

  void deleteViewOnEdit() override { deleteOnEdit(view_, edits); }
  bool viewGone() const override { return !view_; }

 private:
  std::unique_ptr<HierColumnView> view_;
};

class TreeSubject : public Subject {
 public:
  TreeSubject() : view_(new HierarchicalView(Rect(10, 10, 240, 120))) {
    replaceRows();
    view_->setEditCallback(new FunctionCallback([this] { edits.push_back("edit " + view_->editedEntry()->id() + ":0"); }));
  }
  Widget& widget() override { return *view_; }
  HWND editor() override { return reinterpret_cast<HWND>(::SendMessageW(control(), TVM_GETEDITCONTROL, 0, 0)); }
  int editedColumn() const override { return 0; }
  POINT cell(size_t row, int column) override {
    const RECT r = treeLabel(control(), row);
    return POINT{column == 0 ? r.left + 5 : r.right + 10, (r.top + r.bottom) / 2};
  }
  std::string rows() override {
    std::string out;
    for (BaseTreeEntryData* e : *view_->entries()) out += (out.empty() ? "" : " ") + e->id() + "=[" + e->value() + "]";
    return out;
  }
  bool removeRow(const std::string& id) override {
    std::unique_ptr<BaseTreeEntryData> removed(view_->removeEntry({id}));
    return removed != nullptr;
  }
  bool moveRowFirst(const std::string& id) override { return view_->reorderEntry({id}, {""}); }
  void deleteRowUntold(const std::string& id) override { deleteUntold(*view_->entries(), id); }
  bool insertRowFirst() override {
    std::unique_ptr<TreeEntry> row(new TreeEntry("d", "Delta", false, true, false));
    if (!view_->insertEntry(row.get(), {""})) return false;
    row.release();
    return true;
  }
  int nativeRows() override { return static_cast<int>(::SendMessageW(control(), TVM_GETCOUNT, 0, 0)); }
  bool selectRow(const std::string& id) override { return view_->setCurrentIDPath({id}); }
  void replaceRows() override {
    TreeEntryVector fresh;
    for (size_t i = 0; i < kIds.size(); ++i) fresh.push_back(new TreeEntry(kIds[i], kTexts[i][0], i > 0, true, false));
    view_->setEntriesAndUpdate(fresh, true);
  }

  void deleteViewOnEdit() override { deleteOnEdit(view_, edits); }
  bool viewGone() const override { return !view_; }

 private:
  std::unique_ptr<HierarchicalView> view_;
};

enum class Kind { kColumns, kHierColumns, kTree };

std::unique_ptr<Subject> make(Kind kind) {
  switch (kind) {
    case Kind::kColumns: return std::make_unique<ColumnsSubject>();
    case Kind::kHierColumns: return std::make_unique<HierColumnsSubject>();
    case Kind::kTree: return std::make_unique<TreeSubject>();
  }
  return nullptr;
}

const char* nameOf(Kind kind) {
  switch (kind) {
    case Kind::kColumns: return "column view";
    case Kind::kHierColumns: return "hierarchical column view";
    case Kind::kTree: return "tree view";
  }
  return "";
}

class ViewEditingTest : public qdntest::UIToolkitTest {
 protected:
  void TearDown() override {
    clear();
    UIToolkitTest::TearDown();
  }
  void clear() {
    winauto::releaseAllKeys();
    if (::GetCapture()) ::ReleaseCapture();
    if (subject && content && !subject->viewGone()) content->window()->removeWidget(&subject->widget());
    if (field && content) content->window()->removeWidget(field.get());
    subject.reset();
    field.reset();
    content.reset();
  }

  // The view of `kind` and a text field below it in a panel.
  void show(Kind kind) {
    content = std::make_unique<ContentWindow>(300, 220);
    subject = make(kind);
    field = std::make_unique<TextField>(Point(10, 160), 100, "field");
    content->window()->addWidget(&subject->widget());
    content->window()->addWidget(field.get());
    pump();
  }
  void clickAt(HWND window, POINT p) {
    winauto::click(window, p.x, p.y);
    pump();
    winauto::advanceClock(1000);  // the next click is no double click
  }
  // Double-clicks b's edited cell and types over its text.
  void editAndType(const std::string& typed) {
    const POINT p = subject->cell(1, subject->editedColumn());
    winauto::doubleClick(subject->control(), p.x, p.y);
    pump();
    winauto::advanceClock(1000);
    ASSERT_NE(nullptr, subject->editor());
    winauto::typeText(typed);
    pump();
  }

  std::unique_ptr<ContentWindow> content;
  std::unique_ptr<Subject> subject;
  std::unique_ptr<TextField> field;
};

// Each way an edit ends, in each view that edits. A click elsewhere in the
// view ends the edit before the click names its cell, as the control's own
// press would: the text goes to the cell that was edited, never the one
// clicked, and no editor stays open for a later Enter to end in the wrong
// cell.
TEST_F(ViewEditingTest, EveryWayAnEditEndsStoresTheTypedTextInTheEditedCellOrNowhere) {
  struct Ending {
    const char* name;
    std::function<void(Subject&)> end;
    bool stores;
  };
  auto clickCell = [this](size_t row, int column) {
    return [this, row, column](Subject& s) { clickAt(s.control(), s.cell(row, column)); };
  };
  const Ending endings[] = {
      {"Enter", [](Subject&) { winauto::pressKey(VK_RETURN); }, true},
      {"Escape", [](Subject&) { winauto::pressKey(VK_ESCAPE); }, false},
      {"a click on c's first cell", clickCell(2, 0), true},
      {"a click on c's second cell", clickCell(2, 1), true},
      {"a click on a's second cell, not editable", clickCell(0, 1), true},
      {"a click on the edited row's other cell",
       [this](Subject& s) { clickAt(s.control(), s.cell(1, 1 - s.editedColumn())); }, true},
      {"a click below the rows", [this](Subject& s) { clickAt(s.control(), s.belowTheRows()); }, true},
      {"a click outside the view",
       [this](Subject&) {
         winauto::click(field->platformWidget()->GetSafeHwnd());
         pump();
       },
       true},
      {"the focus leaving", [this](Subject&) { field->focus(); }, true},
      {"the view hidden", [](Subject& s) { s.widget().setVisible(false); }, true},
      {"the view disabled", [](Subject& s) { s.widget().setEnabled(false); }, true},
      {"the view taken out of its window", [this](Subject& s) { content->window()->removeWidget(&s.widget()); }, true},
      {"its rows replaced", [](Subject& s) { s.replaceRows(); }, false},
  };
  // Every view ends an open edit before the program replaces its rows, as
  // a click elsewhere does: the text goes into the edited row, which the
  // replacement then takes away.
  const auto storedBeforeTheRowsWent = [](const Ending& ending) {
    return std::string(ending.name) == "its rows replaced";
  };
  for (Kind kind : {Kind::kColumns, Kind::kHierColumns, Kind::kTree}) {
    for (const Ending& ending : endings) {
      SCOPED_TRACE(std::string(nameOf(kind)) + ", " + ending.name);
      show(kind);
      const std::string before = subject->rows();
      editAndType("Typed");
      ending.end(*subject);
      pump();
      std::string expected = before;
      if (ending.stores) {
        const std::string edited = kind == Kind::kTree ? "b=[Beta]" : "b=[Beta|two]";
        expected.replace(expected.find(edited), edited.size(), kind == Kind::kTree ? "b=[Typed]" : "b=[Beta|Typed]");
      }
      const std::vector<std::string> edits = ending.stores || storedBeforeTheRowsWent(ending)
                                                 ? std::vector<std::string>{"edit " + subject->editedCell()}
                                                 : std::vector<std::string>{};
      // The edit has ended, and nowhere but in the cell that was edited.
      EXPECT_EQ(nullptr, subject->editor());
      EXPECT_EQ(expected, subject->rows());
      EXPECT_EQ(edits, subject->edits);
      // An editor left open would take this Enter into whatever cell the
      // last click named.
      winauto::pressKey(VK_RETURN);
      pump();
      EXPECT_EQ(expected, subject->rows());
      EXPECT_EQ(edits, subject->edits);
      clear();
    }
  }
}

// The program changes the rows while the user edits b, in each view that
// edits: the edit ends first, while the rows are as they were, its text
// goes into b wherever b goes, and the edit callback runs once, naming b
// (a removed b is deleted only after it).
// The program's changes of the rows, each with the answer of the view's
// operation (true for one that answers nothing) and the rows after it.
struct Change {
  const char* name;
  std::function<bool(Subject&)> change;
  std::vector<std::string> ids;
  bool answers = true;
};

const std::vector<Change>& rowChanges() {
  static const std::vector<Change> changes = {
      {"the view updated",
       [](Subject& s) {
         s.widget().update();
         return true;
       },
       {"a", "b", "c"},
       false},
      {"its rows replaced",
       [](Subject& s) {
         s.replaceRows();
         return true;
       },
       {"a", "b", "c"},
       false},
      {"b moved first", [](Subject& s) { return s.moveRowFirst("b"); }, {"b", "a", "c"}},
      {"a row inserted before b", [](Subject& s) { return s.insertRowFirst(); }, {"d", "a", "b", "c"}},
      {"a removed", [](Subject& s) { return s.removeRow("a"); }, {"b", "c"}},
      {"b removed", [](Subject& s) { return s.removeRow("b"); }, {"a", "c"}},
  };
  return changes;
}

TEST_F(ViewEditingTest, AnOpenEditIsStoredIntoItsRowThroughTheProgramsRowChanges) {
  for (Kind kind : {Kind::kColumns, Kind::kHierColumns, Kind::kTree}) {
    const bool tree = kind == Kind::kTree;
    const std::map<std::string, std::string> rowOf = {
        {"a", tree ? "a=[Alpha]" : "a=[Alpha|one]"},
        {"b", tree ? "b=[Typed]" : "b=[Beta|Typed]"},
        {"c", tree ? "c=[Gamma]" : "c=[Gamma|three]"},
        {"d", tree ? "d=[Delta]" : "d=[Delta|four]"}};
    for (const Change& c : rowChanges()) {
      // Replaced rows take the typed text away with them.
      if (std::string(c.name) == "its rows replaced") continue;
      SCOPED_TRACE(std::string(nameOf(kind)) + ", " + c.name);
      show(kind);
      editAndType("Typed");
      EXPECT_TRUE(c.change(*subject));
      pump();
      std::string expected;
      for (const std::string& id : c.ids) expected += (expected.empty() ? "" : " ") + rowOf.at(id);
      EXPECT_EQ(nullptr, subject->editor());
      EXPECT_EQ(expected, subject->rows());
      EXPECT_EQ((std::vector<std::string>{"edit " + subject->editedCell()}), subject->edits);
      clear();
    }
  }
}

// The program acts on the view while the user types in a cell (a timer or
// a notifier selecting another row, laying the form out again, disabling
// or hiding the view): whether the edit goes on or ends, the typed text
// lands in the edited cell once, and the editor the user still sees stands
// over that cell.
TEST_F(ViewEditingTest, AnOpenEditEndsInItsCellThroughTheProgramsOtherChanges) {
  struct Change {
    const char* name;
    std::function<void(Subject&)> make;
  };
  const Change changes[] = {
      {"another row selected", [](Subject& s) { EXPECT_TRUE(s.selectRow("c")); }},
      {"the first row selected", [](Subject& s) { EXPECT_TRUE(s.selectRow("a")); }},
      {"made narrower", [](Subject& s) { s.widget().setFrame(Rect(10, 10, 120, 120)); }},
      {"made wider and moved", [](Subject& s) { s.widget().setFrame(Rect(30, 20, 260, 130)); }},
      {"disabled", [](Subject& s) { s.widget().setEnabled(false); }},
      {"hidden", [](Subject& s) { s.widget().setVisible(false); }},
  };
  for (Kind kind : {Kind::kColumns, Kind::kHierColumns, Kind::kTree}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(nameOf(kind)) + ", " + change.name);
      show(kind);
      editAndType("Typed");
      change.make(*subject);
      pump();
      if (HWND editor = subject->editor()) {
        EXPECT_TRUE(::IsWindowVisible(editor) || !::IsWindowVisible(subject->control()));
        RECT at{};
        ::GetWindowRect(editor, &at);
        POINT origin{at.left, at.top};
        ::ScreenToClient(subject->control(), &origin);
        const POINT cell = subject->cell(1, subject->editedColumn());
        EXPECT_LT(origin.y, cell.y) << "over its row";
        EXPECT_GT(origin.y + (at.bottom - at.top), cell.y) << "over its row";
        ::SetFocus(editor);
        winauto::pressKey(VK_RETURN);
        pump();
      }
      EXPECT_EQ(nullptr, subject->editor());
      const bool tree = kind == Kind::kTree;
      EXPECT_EQ(tree ? "a=[Alpha] b=[Typed] c=[Gamma]" : "a=[Alpha|one] b=[Beta|Typed] c=[Gamma|three]",
                subject->rows());
      EXPECT_EQ((std::vector<std::string>{"edit " + subject->editedCell()}), subject->edits);
      clear();
    }
  }
}

// The edit's callback deletes the view, as a client may whose last use of
// the view the edit was, while the program changes the rows or the user
// ends the edit: the callback runs once, and nothing touches the view
// after it (the operation answers as refused, and the rows handed to it
// go as the view's own did). Under the address sanitizer a step on
// through the view is a use of freed memory.
TEST_F(ViewEditingTest, AViewDeletedByItsEditCallbackIsTouchedNoMore) {
  struct Ending {
    std::string name;
    std::function<bool(Subject&)> end;
  };
  std::vector<Ending> endings;
  for (const Change& c : rowChanges())
    endings.push_back({c.name, [&c](Subject& s) { return !c.change(s) || !c.answers; }});
  endings.push_back({"Enter", [](Subject&) {
                       winauto::pressKey(VK_RETURN);
                       return true;
                     }});
  endings.push_back({"a click on c", [](Subject& s) {
                       winauto::click(s.control(), s.cell(2, 0).x, s.cell(2, 0).y);
                       return true;
                     }});
  endings.push_back({"the focus leaving", [this](Subject&) {
                       field->focus();
                       return true;
                     }});
  for (Kind kind : {Kind::kColumns, Kind::kHierColumns, Kind::kTree}) {
    for (const Ending& ending : endings) {
      SCOPED_TRACE(std::string(nameOf(kind)) + ", " + ending.name);
      show(kind);
      editAndType("Typed");
      subject->deleteViewOnEdit();
      EXPECT_TRUE(ending.end(*subject)) << "the operation answers as refused";
      pump();
      EXPECT_TRUE(subject->viewGone());
      EXPECT_EQ((std::vector<std::string>{"deleted"}), subject->edits);
      winauto::pressKey(VK_RETURN);
      pump();
      EXPECT_EQ((std::vector<std::string>{"deleted"}), subject->edits);
      clear();
    }
  }
}

// The client deletes the edited row behind the view's back, then updates
// the view: the update ends the edit first, and finds no row of its id any
// more: the text goes nowhere and no callback runs. Under the address
// sanitizer an edit kept by the row's address is a write to freed memory.
TEST_F(ViewEditingTest, AnEditWhoseRowWasDeletedUntoldEndsInNoRow) {
  for (Kind kind : {Kind::kColumns, Kind::kHierColumns, Kind::kTree}) {
    SCOPED_TRACE(nameOf(kind));
    show(kind);
    editAndType("Typed");
    subject->deleteRowUntold("b");
    subject->widget().update();
    pump();
    EXPECT_EQ(nullptr, subject->editor());
    EXPECT_EQ(kind == Kind::kTree ? "a=[Alpha] c=[Gamma]" : "a=[Alpha|one] c=[Gamma|three]", subject->rows());
    EXPECT_TRUE(subject->edits.empty());
    clear();
  }
}

// A row taken out of a view is the caller's, who may delete it at once:
// the control's row goes with it, so that no paint reads it. Under the
// address sanitizer a row left behind is a read of freed memory.
TEST_F(ViewEditingTest, ARemovedRowLeavesNoNativeRowBehind) {
  for (Kind kind : {Kind::kColumns, Kind::kHierColumns, Kind::kTree}) {
    SCOPED_TRACE(nameOf(kind));
    show(kind);
    ASSERT_TRUE(subject->removeRow("b"));
    EXPECT_EQ(2, subject->nativeRows());
    ::InvalidateRect(subject->control(), nullptr, TRUE);
    ::UpdateWindow(subject->control());
    pump();
    EXPECT_EQ(kind == Kind::kTree ? "a=[Alpha] c=[Gamma]" : "a=[Alpha|one] c=[Gamma|three]", subject->rows());
    EXPECT_FALSE(subject->removeRow("b"));
    clear();
  }
}

}  // namespace qdnpuiViewEditingTest
}  // namespace
