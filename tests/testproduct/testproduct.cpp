// The product of the test plug-in "Vorlane Test.aip". What it registers, and
// whether anything it runs fails, is chosen by the test that loads it
// (vtpControlSuite.h); each hook and callback records an event naming
// itself, followed by what it found:
//   "setup N"        the N-th plug-in object this library made
//   "startup FLAGS"  FLAGS: the plug-in's eight phase queries, 1 or 0 each,
//                    in the order isStartingUp, isStartedUp, ..., isShutDown
//   "destroy same"   the plug-in being destroyed is still the instance
//   "log: LINE"      a line written to the plug-in's "StartupLog" stream
//   "dispatched CALLER / SELECTOR"
//                    a message delivered to a subscribed message callback
//   "prefs ..."      the options kept in the preferences file
//   "menu ..."       a menu item's callback (vtpControlSuite.h)
//   "brightness changed"
//                    the plug-in's brightness-changed callback
//   "http ..."       the asynchronous request and what it delivered
//   "alert ..."      the alert of "Test Alert", its buttons and its answer
//   "dialog ..."     the dialog of "Test Dialog", its widgets and its end
//   "notified ..."   a client notifier's callback (vtpControlSuite.h)

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "qdnaipEventDispatcher.h"
#include "qdnaipFont.h"
#include "qdnaipIllustrator.h"
#include "qdnaipNotifier.h"
#include "qdnaipPersistent.h"
#include "qdnaipPersistentValues.h"
#include "qdnaipPrefs.h"
#include "qdnaipSuite.h"
#include "qdnjsonText.h"
#include "qdnutilsStrings.h"
#include "qdnplatInternetGET.h"
#include "qdnpuiAlerts.h"
#include "qdnpuiBasePlugin.h"
#include "qdnpuiBox.h"
#include "qdnpuiCheckbox.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiRadioButton.h"
#include "qdnpuiWindow.h"
#include "WinMfcUIScale.h"
#include "qdnpuiWidget.h"
#include "qdncoreArrayPref.h"
#include "qdncoreBoolPref.h"
#include "qdncoreDate.h"
#include "qdncoreDictionaryPref.h"
#include "qdncoreFont.h"
#include "qdncoreFontPref.h"
#include "qdncoreHostValuePrefs.h"
#include "qdncoreInternet.h"
#include "qdncorePrefDataPrivate.h"
#include "qdncoreBox.h"
#include "qdncoreButton.h"
#include "qdncoreCheckbox.h"
#include "qdncoreDispatcher.h"
#include "qdncoreFiles.h"
#include "qdncoreLabel.h"
#include "qdncoreMenuGroup.h"
#include "qdncoreMenuItem.h"
#include "qdncoreMessages.h"
#include "qdncoreModalDialog.h"
#include "qdncoreNotifier.h"
#include "qdncoreNumberPref.h"
#include "qdncorePlugin.h"
#include "qdncorePreferences.h"
#include "qdncoreStringPref.h"
#include "qdncoreTabOrder.h"
#include "qdncoreArt.h"
#include "qdncoreCurrentDocument.h"
#include "qdncoreDocumentView.h"
#include "qdncoreHostContainers.h"
#include "qdncoreTimer.h"
#include "qdncoreTextField.h"
#include "qdncoreTextView.h"
#include "qdncoreTextArt.h"
#include "qdncoreProductHooks.h"
#include "qdncoreRadioButton.h"
#include "qdncoreWidgetData.h"
#include "testfields.h"
#include "testcustom.h"
#include "testforms.h"
#include "testhelppanel.h"
#include "testpopups.h"
#include "testborderless.h"
#include "testcolors.h"
#include "testcustomhandle.h"
#include "testmoreoptions.h"
#include "testentries.h"
#include "testtools.h"
#include "testlistenonce.h"
#include "testcolumns.h"
#include "testpopups.h"
#include "testhiercolumns.h"
#include "testtrees.h"
#include "testtreehandles.h"
#include "vtpControlSuite.h"
#include "testcombos.h"
#include "testprefs.h"
#include "qdnaipHostAnswer.h"

namespace {

using qdn::core::Plugin;

// The control suite, held only for each use.
class Control {
 public:
  // Asks the host's basic suite for the control suite and keeps the pointer for this object's
  // life. When there is no basic suite yet, or the acquire fails, suite_ stays null and the object
  // still works: configuration() gives its own defaults and record() does nothing.
  Control() {
    const void* table = nullptr;
    if (qdn::aip::basicSuite &&
        qdn::aip::basicSuite->AcquireSuite(kVTPControlSuite, kVTPControlSuiteVersion, &table) == kSPNoError)
      suite_ = static_cast<const VTPControlSuite*>(table);
  }
  // Releases only what the constructor acquired. A non-null suite_ also proves that basicSuite was
  // there, which is why it isn't tested again here.
  ~Control() {
    if (suite_) qdn::aip::basicSuite->ReleaseSuite(kVTPControlSuite, kVTPControlSuiteVersion);
  }
  // A copy would carry the same suite_ and release the suite a second time for one acquire, so
  // copying is ruled out.
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Fills a local configuration with defaults and lets the suite overwrite it. The caller gets a
  // snapshot: a callback that needs current values has to ask again, as the menu callbacks do when
  // they are called.
  VTPConfiguration configuration() const {
    // The initialiser is positional, so its entries must keep the order in which VTPConfiguration
    // declares its fields. These values hold when the suite could not be acquired, and they are
    // also what GetConfiguration starts from.
    VTPConfiguration configuration{
        1, 0, 0, 0, 0, kVTPMenuCommand | kVTPMenuDisabled | kVTPMenuHoldText, {}, kVTPAlert, {}, {}, {}, {}, {}, 0, 0, {}, kVTPFormEmpty, {}, {}, 0, 0, 0, {}, 0, {}, 0, 0, 0};
    if (suite_) suite_->GetConfiguration(&configuration);
    return configuration;
  }
  // The text is passed as a C string, so an event that contains a null character would reach the
  // suite cut off at that character.
  void record(const std::string& event) const {
    if (suite_) suite_->Record(event.c_str());
  }

 private:
  // Null when the suite could not be acquired; both methods and the destructor test it.
  const VTPControlSuite* suite_ = nullptr;
};

// Builds a string of eight characters, one for each query in the order written. If isStartedUp()
// alone were true the result would be "01000000".
std::string phaseFlags(const Plugin& plugin) {
  std::string flags;
  for (bool set : {plugin.isStartingUp(), plugin.isStartedUp(), plugin.isPostStartingUp(), plugin.isPostStartedUp(),
                   plugin.isPreShuttingDown(), plugin.isPreShutDown(), plugin.isShuttingDown(), plugin.isShutDown()})
    flags += set ? '1' : '0';
  return flags;
}

// The options that the product keeps in its preferences file while the
// plug-in runs, as the product's shell keeps its own.
struct Options {
  // Declared first, so it is destroyed last: the preference handles below go away before the file
  // they were got from.
  qdn::core::Preferences file;
  // Set by loadOptions and used again by saveOptions, so the values go back to the path they were
  // read from.
  std::string path;
  qdn::core::BoolPref serialReport;
  qdn::core::NumberPref vCheckFreq;
  qdn::core::StringPref vCheckDue;
  // With nested options: the array "recent" in the dictionary "layout".
  qdn::core::ArrayPref recent;
};
// Made by loadOptions at start-up and deleted by the shutdown phase, which sets it back to null.
// saveOptions takes null to mean that nothing was loaded.
Options* options = nullptr;

// The keys of "Prefs" and the numbers of "layout"."recent", as recorded.
std::string nestedOptions() {
  // Needs options to be set. With keys a and b in the file and the numbers 31 and 32 in the array,
  // the text becomes "prefs keys a b recent=31,32".
  std::string text = "prefs keys";
  for (qdn::core::Preferences::Iterator walk = options->file.iterator(); !walk.atEnd(); walk.next())
    text += " " + walk.key();
  text += " recent=";
  // One handle is filled again for each index. The loop has no count of its own: it ends at the
  // first index for which getNumberPref answers false, so an empty array leaves nothing after
  // "recent=".
  qdn::core::NumberPref number;
  for (uint32_t index = 0; options->recent.getNumberPref(index, number); ++index)
    text += (index ? "," : "") + std::to_string(number.intValue());
  return text;
}

// With host-typed values: the file "Host Values" beside the preferences
// file holds a point, a colour and a font; each start-up records what it
// reads, then moves the point by (1, 1), makes the colour's red 1, takes the
// font "Serif" and saves.
void keepHostValues(const Control& control) {
  const std::string path = qdn::core::userDataFolder("Kelmore\\Vorlane 23", true) + "\\Host Values";
  // The file is owned here and declared before the three value handles, so they are destroyed
  // before it when the function returns.
  std::unique_ptr<qdn::aip::Preferences> file(qdn::aip::loadPreferences(path));
  // The defaults here and in the next two lines are what a file without these keys yields. A first
  // run therefore records the point 1.5,-2 and then stores 2.5,-1, which the run after it reads
  // and moves to 3.5,0.
  std::unique_ptr<qdn::aip::PersistentPoint> point(file->getOrAddPoint("at", qdn::aip::Point(1.5, -2)));
  std::unique_ptr<qdn::aip::PersistentColor> colour(file->getOrAddColor("tint", qdn::aip::Color(0.25, 0.5, 0.75, 1)));
  std::unique_ptr<qdn::aip::PersistentFont> font(file->getOrAddFont("face", nullptr, 9.5));
  const qdn::aip::Point at = point->value();
  const qdn::aip::Color tint = colour->value();
  std::ostringstream text;
  // The font's name is asked for only when the preference yields a font; otherwise the event says
  // "none", followed by the size in either case.
  text << "prefs host point=" << at.x << "," << at.y << " colour=" << tint.r << "," << tint.g << "," << tint.b << ","
       << tint.a << " font=" << (font->font() ? qdn::aip::raisedRead([&](AIErr* refused) { return font->font()->name(refused); }) : std::string("none")) << " " << font->size();
  control.record(text.str());
  // The new values are built from at and tint, read before the event was recorded, so the event
  // shows what the file held and not what this run stores. Green, blue and alpha are passed
  // through as they were.
  point->setValue(qdn::aip::Point(at.x + 1, at.y + 1));
  colour->setValue(qdn::aip::Color(1, tint.g, tint.b, tint.a));
  font->setFontNamed("Serif");
  // Saving comes after the three setters, since they change the loaded preferences and this call
  // is what writes them to the path.
  file->save(path);
}

// With shapes: each start-up gets or adds an artboard point, an artboard
// rectangle, a colour, a font, a matrix, a point, a rectangle and a size in
// the container, records what they hold as "prefs shapes WHERE ...", then
// stores other values, which pre-shutdown saves.
template <class Container, class Key>
void keepShapes(const Control& control, const char* where, Container& shapes, Key (*keyAt)(int)) {
  using namespace qdn::core;
  // The eight handles are filled through reference parameters by the chain of calls below. keyAt
  // turns the numbers 0 to 7 into names for the file and the dictionary or into indexes for the
  // array, so one body serves the three containers.
  ArtboardPointPref abPoint;
  ArtboardRectPref abRect;
  ColorPref colour;
  FontPref font;
  TransformMatrixPref matrix;
  PointPref point;
  RectPref rect;
  SizePref size;
  ArtboardRect abRectDefault;
  abRectDefault.size = Size(1, 1);
  // The calls are joined by &&, so they run in ascending key order and stop at the first one that
  // answers false; the calls after it aren't made. The event then carries "(not added)" behind the
  // place.
  const bool added = shapes.getOrAddArtboardPointPref(keyAt(0), ArtboardPoint(1, 1), abPoint) &&
                     shapes.getOrAddArtboardRectPref(keyAt(1), abRectDefault, abRect) &&
                     shapes.getOrAddColorPref(keyAt(2), Color(1, 0, 0, 1), colour) &&
                     shapes.getOrAddFontPref(keyAt(3), Font(), 12, font) &&
                     shapes.getOrAddTransformMatrixPref(keyAt(4), TransformMatrix(), matrix) &&
                     shapes.getOrAddPointPref(keyAt(5), Point(), point) &&
                     shapes.getOrAddRectPref(keyAt(6), Rect(0, 0, 1, 1), rect) &&
                     shapes.getOrAddSizePref(keyAt(7), Size(1, 1), size);
  // These reads, and the ones in the stream below, come before any setter, so the event tells what
  // an earlier run left or, for a new key, the default just added.
  const ArtboardRect r1 = abRect.value();
  const Color c = colour.value();
  // font() hands over a Font that this pointer owns. It may be null, in which case the event says
  // "none" for the name while the font size is still recorded.
  const std::unique_ptr<Font> face = font.font();
  const TransformMatrix m = matrix.value();
  const Rect r2 = rect.value();
  std::ostringstream text;
  text << "prefs shapes " << where << (added ? "" : " (not added)") << " abPoint=" << abPoint.value().x << ","
       << abPoint.value().y << " abRect=" << r1.origin.x << "," << r1.origin.y << "," << r1.size.width << ","
       << r1.size.height << " colour=" << c.red << "," << c.green << "," << c.blue << "," << c.alpha
       << " font=" << (face ? face->name() : std::string("none")) << " " << font.fontSize() << " matrix=" << m.a << ","
       << m.b << "," << m.c << "," << m.d << "," << m.tx << "," << m.ty << " point=" << point.value().x << ","
       << point.value().y << " rect=" << r2.origin.x << "," << r2.origin.y << "," << r2.size.width << ","
       << r2.size.height << " size=" << size.value().width << "," << size.value().height;
  control.record(text.str());

  // From here on the values for the next start-up are prepared. They differ from the defaults
  // above, for example 3,-4.5 against 1,1 for the artboard point, so a stored value can be told
  // from a newly added one.
  ArtboardRect abRectStored;
  abRectStored.origin = ArtboardPoint(1, 2);
  abRectStored.size = Size(-3, -4);
  TransformMatrix matrixStored;
  matrixStored.a = 2;
  matrixStored.b = 0.5;
  matrixStored.c = -0.5;
  matrixStored.d = 3;
  matrixStored.tx = 10;
  matrixStored.ty = -20;
  // The font got here is given back by releaseFont at the end of the function, after the
  // preference has been set from it. Releasing it earlier would leave Font(serif) with a font that
  // this function no longer holds.
  qdn::aip::Font* serif = qdn::aip::raisedRead(
      [](AIErr* refused) { return qdn::aip::Illustrator::instance()->fontNamed("Serif", refused); });
  abPoint.setValue(ArtboardPoint(3, -4.5));
  abRect.setValue(abRectStored);
  colour.setValue(Color(0.25, 0.5, 1, 0.75));
  font.setFont(Font(serif));
  font.setFontSize(9.5);
  matrix.setValue(matrixStored);
  point.setValue(Point(-1.5, 2));
  rect.setValue(Rect(-1, 2, -30, -40.5));
  size.setValue(Size(0.125, 7));
  qdn::aip::releaseFont(serif);
}

// The position in this table is the number that keepShapes passes to keyAt, so the order must
// match its calls: entry 3, "font", belongs to the font preference. Reordering the table would
// bind names to preferences of other types.
const char* const kShapeKeys[] = {"abPoint", "abRect", "colour", "font", "matrix", "point", "rect", "size"};
// Gives the key for the containers looked up by name. The index isn't checked and must be 0 to 7.
std::string shapeKey(int index) { return kShapeKeys[index]; }
// Gives the key for the array, where the number itself is the element's index: the artboard point
// is element 0 and the size is element 7.
uint32_t shapeIndex(int index) { return static_cast<uint32_t>(index); }

// Runs in the recorded "startup" phase when the configuration asks for preferences. It loads the
// file, binds the three basic options, records them, and then does the extra work that the value
// of configuration().preferences selects.
void loadOptions(const Control& control) {
  // Drops the options of an earlier start-up in the same library before making new ones; deleting
  // null does nothing on the first run.
  delete options;
  options = new Options;
  qdn::core::userDataFolder("Kelmore", true);
  // The result of the call for the parent folder above is dropped; the path is built from the
  // nested folder alone, with the file name added after a backslash.
  options->path = qdn::core::userDataFolder("Kelmore\\Vorlane 23", true) + "\\Preferences";
  options->file.load(options->path);
  // The handles live in options, not in this function, because saveOptions changes the values
  // through them at pre-shutdown.
  options->file.getOrAddBoolPref("serialReport", true, options->serialReport);
  options->file.getOrAddIntNumberPref("vCheckFreq", 30, options->vCheckFreq);
  options->file.getOrAddStringPref("vCheckDue", "", options->vCheckDue);
  // With a new file the event ends in "serialReport=1 vCheckFreq=30 vCheckDue=". After a run whose
  // saveOptions succeeded it ends in "serialReport=0 vCheckFreq=31 vCheckDue=due31", which shows
  // that the values came back from the file.
  control.record("prefs " + std::to_string(options->file.saveCount()) +
                 " serialReport=" + std::to_string(options->serialReport.value()) +
                 " vCheckFreq=" + std::to_string(options->vCheckFreq.intValue()) +
                 " vCheckDue=" + options->vCheckDue.value());
  // The number selects one extra job: 2 nested options, 3 host values, 4 shapes, 5 art colours, 6
  // styles. Any other non-zero number keeps just the three basic options; zero doesn't get here,
  // because PhaseCallback then skips loadOptions.
  if (control.configuration().preferences == 3) keepHostValues(control);
  if (control.configuration().preferences == 4) {
    // These two handles end with this block. What keepShapes stores through them belongs to
    // options->file and is written when saveOptions saves that file.
    qdn::core::DictionaryPref shapes;
    qdn::core::ArrayPref shapeList;
    options->file.getOrAddDictionaryPref("shapes", nullptr, shapes);
    options->file.getOrAddArrayPref("shapeList", nullptr, shapeList);
    keepShapes(control, "file", options->file, shapeKey);
    keepShapes(control, "dictionary", shapes, shapeKey);
    keepShapes(control, "array", shapeList, shapeIndex);
  }
  // Passes events on to the helpers through the Control of this call, captured by reference, so
  // the function may be used only while loadOptions runs.
  const auto recordEvent = [&](const std::string& event) { control.record(event); };
  if (control.configuration().preferences == 5) vtp::keepArtColours(options->file, recordEvent);
  if (control.configuration().preferences == 6) vtp::keepStyles(options->file, recordEvent);
  // Leaves here for the modes other than 2, so that "layout" and "recent" are added to the file,
  // and options->recent is bound, in the nested mode alone.
  if (control.configuration().preferences != 2) return;
  qdn::core::DictionaryPref layout;
  options->file.getOrAddDictionaryPref("layout", nullptr, layout);
  // The array handle outlives the local layout handle: it is stored in options so that saveOptions
  // can append to it later.
  layout.getOrAddArrayPref("recent", nullptr, options->recent);
  control.record(nestedOptions());
}

// Runs in the recorded "preShutdown" phase, before the shutdown phase deletes options. It changes
// the options loaded at start-up and saves them together with whatever the extra modes stored in
// the same file.
void saveOptions(const Control& control) {
  if (!options) return;
  // Counts the runs: 30 becomes 31 in the first run and 32 in the next. The same number goes into
  // "vCheckDue" and into the array element, so the three can be checked against each other.
  const int64_t frequency = options->vCheckFreq.intValue() + 1;
  options->serialReport.setValue(false);
  options->vCheckFreq.setInt(frequency);
  options->vCheckDue.setValue("due" + std::to_string(frequency));
  qdn::core::NumberPref added;
  // An index equal to count() lies one past the last element, so the number is appended: with two
  // elements it becomes element 2.
  options->recent.getOrAddIntNumberPref(options->recent.count(), frequency, added);
  // save() is called first and decides the text; saveCount() is read only after it succeeded, so
  // the number recorded includes what that save did to the count.
  control.record(options->file.save(options->path) ? "prefs saved " + std::to_string(options->file.saveCount())
                                                   : std::string("prefs not saved"));
}

// The asynchronous GET the product makes after start-up, when the test asks
// for one; it lives until the product's shutdown.
std::string requestURL;
// Null while there is no request. RequestCallback reads the request through this pointer, and
// startRequest takes a non-null value to mean that one has been made already.
qdn::plat::InternetGET* request = nullptr;

// Records what the request delivered.
class RequestCallback : public qdn::utils::Callback {
 public:
  // The flag tells the two callbacks of one request apart, so a single class can report the
  // response in one case and the error code in the other.
  explicit RequestCallback(bool success) : success_(success) {}
  void call() override {
    const Control control;
    // Without a request there is nothing to read a response or an error code from, so the call
    // records no event.
    if (!request) return;
    control.record(success_ ? "http success " + request->response()
                            : "http failure " + std::to_string(request->errorCode()));
  }
  Callback* clone() const override { return new RequestCallback(success_); }

 private:
  bool success_;
};

// Called in the recorded "postStartup" phase. It does nothing when the configuration gave no URL
// or when a request is there already, so repeated calls can't replace a running request.
void startRequest(const Control& control) {
  if (requestURL.empty() || request) return;
  // The pointer is stored before start() is called, because the callbacks look the request up
  // through it. Were a callback to run inside start(), its event would come before "http started".
  request = new qdn::plat::InternetGET(requestURL, new RequestCallback(true), new RequestCallback(false), true);
  request->start();
  control.record("http started");
}

// Sets the pointer to null after the deletion, so that a further call does nothing and
// startRequest could make a new request. It runs in the recorded "shutdown" phase.
void endRequest() {
  delete request;
  request = nullptr;
}

// The message of the dispatch that runs the product's code now.
qdn::core::Message* currentMessage() {
  // Gives null when there is no plug-in instance; the callers handle null, since a dynamic_cast of
  // it yields null and typeOf turns it into 0.
  Plugin* plugin = Plugin::instance();
  return plugin ? qdn::core::__IntDispatcherData::currentMessage(plugin->dispatcher()) : nullptr;
}

// Turns the message's type into its number as text. "0" stands for no message, so an event can be
// recorded whether or not a dispatch is under way.
std::string typeOf(const qdn::core::Message* message) {
  return std::to_string(message ? static_cast<int>(message->type()) : 0);
}

// The product's menu items and group, while it has them.
qdn::core::MenuItem* commandItem = nullptr;
// Each of these pointers is null until addMenuItems makes its item, and null again after
// removeMenuItems. An item that lives here must also stand in the list there, or it would stay
// behind at shutdown.
qdn::core::MenuItem* disabledItem = nullptr;
qdn::core::MenuItem* alertItem = nullptr;
qdn::core::MenuItem* preferencesItem = nullptr;
qdn::core::MenuItem* checkWidgetsItem = nullptr;
qdn::core::MenuItem* todayItem = nullptr;
qdn::core::MenuItem* timerItem = nullptr;
qdn::core::MenuItem* valuesItem = nullptr;
qdn::core::MenuItem* requestItem = nullptr;
qdn::core::MenuItem* holdTextItem = nullptr;
qdn::core::MenuItem* dialogItem = nullptr;
qdn::core::MenuGroup* group = nullptr;
// Belongs to the menu group declared just above: it is made after the group and removed before it.
qdn::core::MenuItem* groupedItem = nullptr;

// "Test Command" was chosen.
class CommandCallback : public qdn::core::Callback {
 public:
  // Records "same" when the message being dispatched is a menu message whose item equals
  // commandItem. The objects are compared with ==, not by address, so a different handle for the
  // same item can count as the same.
  void call() override {
    qdn::core::Message* current = currentMessage();
    auto* menu = dynamic_cast<qdn::core::MenuMessage*>(current);
    const bool same = menu && menu->menuItem() && commandItem && *menu->menuItem() == *commandItem;
    Control().record("menu Test Command: " + typeOf(current) + (same ? " same" : " other"));
  }
  Callback* clone() const override { return new CommandCallback; }
};

// "Test Hold Text" was chosen: a text range that the plug-in never gives back.
class HoldTextCallback : public qdn::core::Callback {
 public:
  // Looks for the first text frame in the current document and takes its text range. Each step
  // that can yield nothing is tested first, and the callback then returns without recording an
  // event.
  void call() override {
    qdn::core::ArtVector frames;
    qdn::core::CurrentDocument().artOfTypes(frames, qdn::core::ArtTypeMaskTextFrame);
    if (frames.empty() || !frames.front() || !frames.front()->textArt()) return;
    const std::unique_ptr<ATE::ITextFrame> frame(frames.front()->textArt()->ateTextFrame());
    if (!frame || frame->IsNull()) return;
    const ATE::ITextRange range = frame->GetTextRange(true);
    // The local range gives up its own reference when it goes out of scope. The extra reference
    // taken here has no matching release, so the range stays referenced after the callback
    // returns.
    ATE::sTextRange->AddRef(range.GetRef());
    Control().record("text range held");
  }
  Callback* clone() const override { return new HoldTextCallback; }
};

// A callback that records one event.
class RecordCallback : public qdn::core::Callback {
 public:
  // Keeps its own copy of the text, so the callback and its clones don't depend on the string the
  // caller passed.
  explicit RecordCallback(const std::string& event) : event_(event) {}
  void call() override { Control().record(event_); }
  Callback* clone() const override { return new RecordCallback(event_); }

 private:
  std::string event_;
};

// "Test Today" was chosen.
class TodayCallback : public qdn::core::Callback {
 public:
  void call() override { Control().record("today " + qdn::core::Date::current().format("Y-m-d")); }
  Callback* clone() const override { return new TodayCallback; }
};

// Reads a fixed character field of the configuration. strnlen stops at the array's size, so a
// field filled to its last character without a terminating null is still read within its bounds: a
// field of 4 holding "abcd" gives 4 characters, one holding "ab" gives 2.
template <size_t N>
std::string text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// "Test Alert" was chosen: shows the configured alert.
class AlertCallback : public qdn::core::Callback {
 public:
  // Reads the configuration at the moment of the choice, so a test can change the alert between
  // two choices of the same item. Text fields are turned into strings before they are passed on.
  void call() override {
    const Control control;
    const VTPConfiguration c = control.configuration();
    const std::string message = text(c.alertMessage);
    // Stays 0 for the plain alert of the default case, whose call gives no answer here, so its
    // event is "alert result 0".
    int result = 0;
    switch (c.alertKind) {
      case kVTPQuestion:
        result = qdn::pui::alerts::question(message, text(c.alertDefault), new RecordCallback("alert default pressed"),
                                            text(c.alertCancel), new RecordCallback("alert cancel pressed"));
        break;
      // The braces are needed because the case declares a variable with an initialiser, which the
      // jump to the default label must not cross. The callback for the third button is that
      // variable, passed by address, and it lives until showAlert has returned.
      case kVTPShowAlert: {
        RecordCallback other("alert other pressed");
        result = qdn::pui::alerts::showAlert(message, text(c.alertDefault), new RecordCallback("alert default pressed"),
                                             text(c.alertCancel), new RecordCallback("alert cancel pressed"),
                                             text(c.alertOther), &other);
        break;
      }
      default:
        qdn::pui::alerts::alert(message);
        break;
    }
    control.record("alert result " + std::to_string(result));
  }
  Callback* clone() const override { return new AlertCallback; }
};

// The states of the preferences layout's radio buttons and check box.
struct PreferencesWidgets {
  // The three pointers are borrowed from the widgets that PreferencesLayoutCallback keeps on its
  // stack; the struct owns nothing and is good only while that call runs.
  qdn::pui::RadioButton* one;
  qdn::pui::RadioButton* all;
  qdn::pui::Checkbox* skip;
  // Gives three numbers with blanks between them, in the order one, all, skip, whichever widget
  // was clicked. A click on one radio button thus also shows what became of the other.
  std::string states() const {
    return std::to_string(one->state()) + " " + std::to_string(all->state()) + " " + std::to_string(skip->state());
  }
};

// Records a click on one of the preferences layout's widgets.
class StatesCallback : public qdn::core::Callback {
 public:
  // Stores both pointers without copying what they point to. The name is a string literal, and the
  // widgets struct must outlive this callback and its clones.
  StatesCallback(const char* name, const PreferencesWidgets* widgets) : name_(name), widgets_(widgets) {}
  void call() override { Control().record(std::string("click ") + name_ + ": " + widgets_->states()); }
  Callback* clone() const override { return new StatesCallback(name_, widgets_); }

 private:
  const char* name_;
  const PreferencesWidgets* widgets_;
};

// "Test Preferences Layout" was chosen.
class PreferencesLayoutCallback : public qdn::core::Callback {
 public:
  // Builds the layout, runs the dialog and records its end. The widgets, their group and the
  // states struct are locals of this call, so the final states are read while they still exist.
  void call() override {
    using namespace qdn::pui;
    // Both buttons get the same options: two flags set, an empty title and no callback of the
    // product's own, so pressing them records no event from here.
    const ModalDialog::ButtonOptions ok(true, true, "", nullptr), cancel(true, true, "", nullptr);
    ModalDialog dialog("Vorlane Preferences", qdn::aip::Size(300, 108), ok, cancel);
    Box box(qdn::aip::Rect(16, 16, 268, 63), "Reporting method:");
    RadioButton one(qdn::aip::Point(24, 38), 120, "One at a time", kCheckOn);
    RadioButton all(qdn::aip::Point(24, 56), 120, "All at once", kCheckOff);
    Checkbox skip(qdn::aip::Point(16, 91), 268, "Skip locked or hidden items", kCheckOff);
    // This local hides the menu group pointer of the same name declared at file level. It ties the
    // two radio buttons together, with the first one chosen to agree with the kCheckOn it was made
    // with.
    RadioButtonGroup group;
    group.add(&one);
    group.add(&all);
    group.setChosen(&one);
    // Made before the click callbacks because they hold its address. It is const and stores
    // pointers, yet states() reads the widgets anew each time, so later clicks are seen.
    const PreferencesWidgets widgets{&one, &all, &skip};
    one.setClickCallback(new StatesCallback("One at a time", &widgets));
    all.setClickCallback(new StatesCallback("All at once", &widgets));
    skip.setClickCallback(new StatesCallback("Skip locked or hidden items", &widgets));
    for (Widget* widget : std::initializer_list<Widget*>{&box, &one, &all, &skip}) dialog.addWidget(widget);
    dialog.show();
    // Reads the result and the states after show() has returned, so the event describes how the
    // user left the dialog.
    Control().record("preferences result " + std::to_string(dialog.result()) + ": " + widgets.states());
  }
  Callback* clone() const override { return new PreferencesLayoutCallback; }
};

// A divider: a box whose flags say so.
class Divider : public qdn::pui::Box {
 public:
  // The two flags are set in the body because a constructor's initialiser list can't name members
  // inherited from the base class. The box gets an empty title.
  Divider(const qdn::aip::Rect& frame, bool horizontal) : Box(frame, "") {
    divider_ = true;
    horizontal_ = horizontal;
  }
};

// The widgets of "Test Check Widgets", for one window.
struct CheckWidgets {
  // Owns the widgets. It is declared before the two groups, so the groups, which were given plain
  // pointers to some of these widgets, are destroyed first.
  std::vector<std::unique_ptr<qdn::pui::Widget>> widgets;
  qdn::pui::RadioButtonGroup group;
  qdn::pui::RadioButtonGroup images;

  // Makes a widget of type W, puts it into the owning vector and returns a plain pointer for
  // further set-up. The pointer stays good when the vector grows, because growth moves the owning
  // pointers and not the widgets.
  template <class W, class... A>
  W* make(A&&... arguments) {
    auto* widget = new W(std::forward<A>(arguments)...);
    widgets.emplace_back(widget);
    return widget;
  }

  // Fills the struct with one full set of widgets and is meant to be called once for each struct;
  // a second call would add another set at the same places.
  void build() {
    using namespace qdn::pui;
    using qdn::aip::Point;
    using qdn::aip::Rect;
    // The result of make() is dropped here because these widgets need no further set-up; the
    // vector keeps them alive.
    make<Checkbox>(Point(16, 16), 150, "Checked", kCheckOn);
    make<Checkbox>(Point(16, 40), 150, "Unchecked", kCheckOff);
    make<Checkbox>(Point(16, 64), 150, "Mixed", kCheckMixed);
    make<Checkbox>(Point(16, 88), 150, "Focused", kCheckOn);
    make<Checkbox>(Point(16, 112), 150, "Disabled", kCheckOn)->setEnabled(false);
    make<Divider>(Rect(16, 142, 328, 2), true);
    make<Box>(Rect(180, 10, 164, 124), "Choices");
    const char* names[] = {"First", "Second", "Third", "Off limits"};
    const int32_t states[] = {kCheckOn, kCheckOff, kCheckMixed, kCheckOff};
    // The radio buttons stand 24 apart: 32, 56, 80 and 104 from the top. The last one, for k equal
    // to 3, is disabled but is still a member of the group.
    for (int k = 0; k < 4; ++k) {
      RadioButton* radio = make<RadioButton>(Point(190, 32 + 24 * k), 140, names[k], states[k]);
      group.add(radio);
      if (k == 3) radio->setEnabled(false);
    }
    // Both image buttons share one set of consecutive IDs, 3000 + k for each place in the set, up
    // to ImageIDSet::kCount.
    ImageIDSet ids;
    for (int k = 0; k < ImageIDSet::kCount; ++k) ids.ids[k] = static_cast<uint16_t>(3000 + k);
    // The first image button, 16 from the left, starts on and the second, 56 from the left, starts
    // off. They have a group of their own, so they don't affect the choices above.
    for (int k = 0; k < 2; ++k) {
      RadioButton* image = make<RadioButton>(Point(16 + 40 * k, 156), 30, "", k == 0 ? kCheckOn : kCheckOff);
      image->setImageIDs(ids);
      images.add(image);
    }
  }
  // Hands the window plain pointers; ownership stays with this struct, so it has to live as long
  // as the window uses the widgets.
  void addTo(qdn::pui::Window* window) {
    for (const auto& widget : widgets) window->addWidget(widget.get());
  }
};

// "Test Check Widgets" was chosen.
class CheckWidgetsCallback : public qdn::core::Callback {
 public:
  void call() override {
    using namespace qdn::pui;
    const qdn::aip::Size size(360, 190);
    ModalDialog dialog("Check Widgets", size);
    // Two sets are built so that the dialog and the panel each get widgets of their own and no
    // widget is added to two windows.
    CheckWidgets inDialog, inPanel;
    inDialog.build();
    inPanel.build();
    for (const auto& widget : inDialog.widgets) dialog.addWidget(widget.get());
    vtp::PanelWindow panel("Check Widgets Panel", size);
    inPanel.addTo(panel.window());
    // Recorded before show(), so a test can wait for this event while the dialog is still up. Both
    // windows have their widgets by then.
    Control().record("check widgets shown");
    dialog.show();
  }
  Callback* clone() const override { return new CheckWidgetsCallback; }
};

// An item that does nothing when chosen.
class NoCallback : public qdn::core::Callback {
 public:
  void call() override {}
  Callback* clone() const override { return new NoCallback; }
};

// The public request of "Test Request", while it is there.
qdn::core::__InternetRequestHandle* publicRequest = nullptr;

// A preference handle over a dictionary of the host bridge made from JSON
// text, as a dictionary preference holds one.
class DictionaryForm : public qdn::core::__TypedPref<DictionaryForm> {
 public:
  // Parses the text and, when that gives a node, puts a dictionary made from it into this handle's
  // record. When parse() gives null the record's value isn't touched and the handle is still made.
  explicit DictionaryForm(const std::string& json) {
    if (qdn::json::Node* node = qdn::json::parse(json)) __record()->value = new qdn::aip::PersistentDictionary(node);
  }
};

// A result callback of the public request: records what the request tells,
// then deletes the request when it is to.
class RequestResult : public qdn::core::Callback {
 public:
  RequestResult(bool success, bool deletes) : success_(success), deletes_(deletes) {}
  void call() override {
    // The result callbacks reach the request through the global pointer; once that is null,
    // because one of them or the item callback deleted the request, a further call does nothing.
    if (!publicRequest) return;
    Control().record(success_ ? "request success " + publicRequest->response()
                              : "request failure " + std::to_string(publicRequest->errorCode()) + " " +
                                    std::to_string(publicRequest->rawErrorCode()));
    // The response or the error codes were recorded above, since they can't be read once the
    // request is gone. After the deletion just the global pointer is touched and none of this
    // object's members, so it doesn't matter if the callback goes away together with its request.
    if (deletes_) {
      delete publicRequest;
      publicRequest = nullptr;
    }
  }
  Callback* clone() const override { return new RequestResult(success_, deletes_); }

 private:
  bool success_;
  bool deletes_;
};

// "Test Request" was chosen.
class RequestItemCallback : public qdn::core::Callback {
 public:
  // Makes a new GET or POST from the configuration, starts it and records whether it is running.
  // The request may vanish at several points on the way, so the global pointer is tested again
  // after start().
  void call() override {
    const Control control;
    const VTPConfiguration c = control.configuration();
    // A request left from an earlier choice of the item is dropped first, so at most one exists
    // and the result callbacks can't mix two of them up.
    delete publicRequest;
    publicRequest = nullptr;
    const std::string url = text(c.requestURL);
    const bool async = c.requestFlags & kVTPRequestAsync;
    {
      // The client's callbacks end right after the construction.
      const RequestResult success(true, c.requestFlags & kVTPRequestDeleteInSuccess);
      const RequestResult failure(false, c.requestFlags & kVTPRequestDeleteInFailure);
      if (c.requestFlags & kVTPRequestPost) {
        // The form lives just to the end of this block, so the POST has to be done with the
        // caller's form, as with the callbacks, by the time its construction ends. It is gone
        // before start() is called.
        std::unique_ptr<qdn::core::PrefData> form;
        // The form kind selects a bare JSON value, a dictionary made from the configured text or,
        // for any other kind, a form made from an empty text.
        if (c.requestFormKind == kVTPFormBool) form.reset(qdn::core::prefDataFromJSON("true"));
        else if (c.requestFormKind == kVTPFormDictionary) form.reset(new DictionaryForm(text(c.requestForm)));
        else form.reset(new DictionaryForm(""));
        // Both ways give a request that the global pointer owns; createAsync and new differ in the
        // kind of request made, not in who deletes it.
        publicRequest = async ? qdn::core::InternetPOST::createAsync(url, *form, success, failure)
                              : new qdn::core::InternetPOST(url, *form, success, failure);
      } else {
        publicRequest = async ? qdn::core::InternetGET::createAsync(url, success, failure)
                              : new qdn::core::InternetGET(url, success, failure);
      }
    }
    if (async) {
      // A plain request is built right after an asynchronous one and not started. Recording its
      // isAsync() shows whether the choice made by createAsync carried over to a request that
      // didn't ask for it.
      const qdn::core::InternetGET next(url, NoCallback(), NoCallback());
      control.record("request next async=" + std::to_string(next.isAsync()));
    }
    // Kept aside because a callback that runs inside start() may delete the request and set the
    // global to null. The comparison below then fails, the deleted request isn't asked, and the
    // event ends in "running=0".
    qdn::core::__InternetRequestHandle* started = publicRequest;
    started->start();
    // The request may have deleted itself in a callback that ran already.
    control.record("request returned running=" +
                   std::to_string(publicRequest == started ? publicRequest->isRunning() : false));
    // Tests the pointer again so that a request deleted by its own callback isn't deleted a second
    // time.
    if (publicRequest && (c.requestFlags & kVTPRequestDeleteAfterStart)) {
      delete publicRequest;
      publicRequest = nullptr;
    }
  }
  Callback* clone() const override { return new RequestItemCallback; }
};

// The dialog of "Test Dialog" while it runs.
qdn::core::ModalDialog* runningDialog = nullptr;

// A callback of the dialog's widgets: records `event`, and with `dismiss`
// ends the running dialog.
class DialogWidgetCallback : public qdn::core::Callback {
 public:
  DialogWidgetCallback(const std::string& event, bool dismiss) : event_(event), dismiss_(dismiss) {}
  void call() override {
    // The event is recorded before the dialog is dismissed, so it precedes the "dialog
    // dismissButton" event that follows the dialog's end.
    Control().record(event_);
    if (dismiss_ && runningDialog) runningDialog->dismiss();
  }
  Callback* clone() const override { return new DialogWidgetCallback(event_, dismiss_); }

 private:
  std::string event_;
  bool dismiss_;
};

// A text button of the dialog whose click records "dialog button TEXT".
qdn::core::Button dialogButton(double x, double y, const std::string& text, double width, bool dismisses = false) {
  // Makes the button, attaches the callback and returns the button by value. The callback is a
  // local that ends with this function, so a later click relies on the button having a copy of its
  // own.
  qdn::core::Button button(qdn::core::Point(x, y), text, width);
  const DialogWidgetCallback callback("dialog button " + text, dismisses);
  button.setClickCallback(&callback);
  return button;
}

// A text label of the dialog whose click records "dialog label TEXT".
qdn::core::Label dialogLabel(double x, double y, const std::string& text, double width) {
  // Built the same way as dialogButton, with a callback that ends with the function. Its flag is
  // false, so a click on a label records an event and leaves the dialog running.
  qdn::core::Label label(qdn::core::Point(x, y), text, width);
  const DialogWidgetCallback callback("dialog label " + text, false);
  label.setClickCallback(&callback);
  return label;
}

// Every kind of button and label, in two columns.
void addGallery(qdn::core::ModalDialog& dialog) {
  using qdn::core::Color;
  std::vector<qdn::core::Button> buttons;
  // The first entry spells out its pair type because the element type of the list is deduced from
  // it; the other entries are bare braces, which can't supply a type.
  for (const auto& [text, style] : {std::pair<const char*, int32_t>{"Cancel style", qdn::core::ButtonStyleCancel},
                                    {"Default style", qdn::core::ButtonStyleDefault},
                                    {"Normal style", qdn::core::ButtonStyleNormal}}) {
    // The height comes from the number of buttons made so far, read before the new one is added:
    // 10, 40 and 70. The two image buttons further down are placed by hand at 100.
    buttons.push_back(dialogButton(10, 10 + 30.0 * buttons.size(), text, 110));
    buttons.back().setStyle(style);
  }
  // The plug-in's glyph images 3000 to 3019.
  qdn::core::ImageWithRolloverIDs glyphs;
  // The ten plain IDs belong to the base type, so they are assigned through a reference to that
  // part of the object. The ten rollover IDs, 3010 to 3019, are members of the derived type and
  // are set one by one.
  static_cast<qdn::core::ImageIDs&>(glyphs) = qdn::core::ImageIDs(3000, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009);
  glyphs.lightRollover1x = 3010, glyphs.lightRollover1_5x = 3011, glyphs.lightRollover2x = 3012;
  glyphs.lightRollover3x = 3013, glyphs.lightRollover4x = 3014;
  glyphs.darkRollover1x = 3015, glyphs.darkRollover1_5x = 3016, glyphs.darkRollover2x = 3017;
  glyphs.darkRollover3x = 3018, glyphs.darkRollover4x = 3019;
  // Four IDs suffice for the SVG images, one for each pairing of light or dark with plain or
  // rollover.
  qdn::core::SVGWithRolloverIDs svgGlyphs;
  svgGlyphs.light = 3100;
  svgGlyphs.dark = 3101;
  svgGlyphs.lightRollover = 3102;
  svgGlyphs.darkRollover = 3103;
  buttons.push_back(dialogButton(10, 100, "PNG", 24));
  buttons.back().setImageIDs(glyphs);
  buttons.back().setRolloverBackground(true);
  buttons.push_back(dialogButton(50, 100, "SVG", 24));
  buttons.back().setSVGIDs(svgGlyphs);
  buttons.back().setRolloverBackground(true);

  std::vector<qdn::core::Label> labels;
  // Appends one label and then lets the given function style it in place. The rows are 20 apart
  // and counted from the labels already there, so the first stands at 10, the second at 30 and the
  // eighth, "Custom colours", at 150.
  const auto add = [&](const char* text, auto style) {
    labels.push_back(dialogLabel(140, 10 + 20.0 * labels.size(), text, 140));
    style(labels.back());
  };
  add("Plain", [](qdn::core::Label&) {});
  add("Bold", [](qdn::core::Label& label) { label.setBold(true); });
  add("Italic centred", [](qdn::core::Label& label) {
    label.setItalic(true);
    label.setJustification(qdn::core::LabelJustificationCenter);
  });
  add("Right", [](qdn::core::Label& label) { label.setJustification(qdn::core::LabelJustificationRight); });
  for (const auto& [text, style] :
       {std::pair<const char*, int32_t>{"Rectangle", qdn::core::LabelBackgroundRectangle},
        {"Rounded", qdn::core::LabelBackgroundRoundedRectangle}, {"Capsule", qdn::core::LabelBackgroundCapsule}}) {
    // The capture copies the loop's value under its own name, since a name made by a structured
    // binding can't be captured directly in C++17. The function is run at once inside add().
    add(text, [style = style](qdn::core::Label& label) {
      label.setBackgroundStyle(style);
      label.setBackgroundColors(Color(0.55, 0.75, 0.95, 1), Color(0.2, 0.35, 0.6, 1));
      label.setJustification(qdn::core::LabelJustificationCenter);
    });
  }
  add("Custom colours", [](qdn::core::Label& label) {
    label.setTextColors(Color(0.8, 0.1, 0.1, 1), Color(1, 0.6, 0.2, 1));
  });
  // The image label is made directly and not through add(), so it has no click callback and
  // clicking it records nothing. It shares the ID set of the PNG button.
  labels.push_back(qdn::core::Label(qdn::core::Rect(90, 100, 24, 24), glyphs));
  labels.back().setRolloverBackground(true);
  // The handles are added once they are fully styled. Both vectors end with this function, so the
  // dialog has to keep what it needs of the widgets.
  for (const qdn::core::Button& button : buttons) dialog.addWidget(button);
  for (const qdn::core::Label& label : labels) dialog.addWidget(label);
}

// The check boxes, boxes, dividers and radio group of the dialog, kept
// while it runs.
struct DialogChecks {
  qdn::core::RadioButton one, all;
  // "Skip locked or hidden items", "Checked", "Unchecked", "Mixed".
  std::vector<qdn::core::Checkbox> boxes;
  // The dividers are toolkit boxes made as dividers, wrapped into handles;
  // the toolkit boxes stay the product's.
  std::unique_ptr<Divider> horizontal{new Divider(qdn::aip::Rect(10, 112, 280, 2), true)};
  std::unique_ptr<Divider> vertical{new Divider(qdn::aip::Rect(220, 10, 2, 96), false)};

  // Reads both buttons at the time of the call, "One at a time" first, so an event shows the
  // effect of a change on the whole group.
  std::string radioStates() const { return std::to_string(one.state()) + " " + std::to_string(all.state()); }
};

// A click callback of the checks: runs `action`, then records `event`
// followed by what `state` reads.
class ChecksCallback : public qdn::core::Callback {
 public:
  // Either function may be empty: without an action the callback just records, and without a state
  // function the event stands alone.
  ChecksCallback(std::string event, std::function<void()> action, std::function<std::string()> state)
      : event_(std::move(event)), action_(std::move(action)), state_(std::move(state)) {}
  // The action comes first so that the state read afterwards includes its effect. Events that the
  // action itself causes, such as those of a widget clicked from code, are recorded before this
  // one.
  void call() override {
    if (action_) action_();
    Control().record(event_ + (state_ ? state_() : std::string()));
  }
  // Copies the functions, but what they captured is shared: the clones refer to the same
  // DialogChecks or edit widgets, which must outlive them.
  Callback* clone() const override { return new ChecksCallback(event_, action_, state_); }

 private:
  std::string event_;
  std::function<void()> action_;
  std::function<std::string()> state_;
};

// Adds the checks to the dialog: the box "Reporting method:" holding the
// radio buttons "One at a time" (on, the group's selected one) and "All at
// once", the check box "Skip locked or hidden items", a horizontal and a
// vertical divider, check boxes "Checked", "Unchecked" and "Mixed", and the
// buttons "Code click" (clicks "Unchecked" from code) and "Choose all"
// (sets "All at once" on from code). Check boxes record "dialog check NAME
// STATE", radio buttons "dialog radio NAME: ONE ALL", the buttons "dialog
// code click" (after the check box's own event) and "dialog choose all: ONE
// ALL".
void addChecks(qdn::core::ModalDialog& dialog, DialogChecks& checks) {
  using qdn::core::Button;
  using qdn::core::Checkbox;
  using qdn::core::Point;
  using qdn::core::RadioButton;
  const qdn::core::Box box(qdn::core::Rect(10, 10, 200, 63), "Reporting method:");
  checks.one = RadioButton(Point(18, 32), "One at a time", 120, qdn::core::CheckStateChecked);
  checks.all = RadioButton(Point(18, 50), "All at once", 120, qdn::core::CheckStateUnchecked);
  {
    // The group lives on in its buttons.
    qdn::core::RadioButtonGroup group;
    // Both buttons join the group before one of them is selected, so the selection is made in a
    // complete group.
    group.addRadioButton(checks.one);
    group.addRadioButton(checks.all);
    group.setSelectedButton(checks.one);
  }
  // Captures the struct by reference and is copied into callbacks that the dialog's widgets use
  // later, so checks must live as long as the dialog does.
  const auto radios = [&checks] { return checks.radioStates(); };
  for (RadioButton* radio : {&checks.one, &checks.all}) {
    const ChecksCallback callback("dialog radio " + radio->text() + ": ", nullptr, radios);
    radio->setClickCallback(&callback);
  }
  // The order matters: the code-click action below uses index 2, "Unchecked", and a box inserted
  // before it would be clicked in its place.
  checks.boxes = {Checkbox(Point(10, 85), "Skip locked or hidden items", 200, qdn::core::CheckStateUnchecked),
                  Checkbox(Point(10, 122), "Checked", 120, qdn::core::CheckStateChecked),
                  Checkbox(Point(10, 146), "Unchecked", 120, qdn::core::CheckStateUnchecked),
                  Checkbox(Point(10, 170), "Mixed", 120, qdn::core::CheckStateMixed)};
  for (Checkbox& checkbox : checks.boxes) {
    // Points to the element inside the vector, not to a copy. The vector therefore must not grow
    // or be assigned again while the dialog can run its callbacks.
    const Checkbox* read = &checkbox;
    const ChecksCallback callback("dialog check " + checkbox.text() + " ", nullptr,
                                  [read] { return std::to_string(read->state()); });
    checkbox.setClickCallback(&callback);
  }
  Button codeClick(Point(150, 122), "Code click", 80);
  // The click from code runs the box's own callback first, so "dialog check Unchecked" and its new
  // state come before "dialog code click". No state function is given, so this event has no
  // further text.
  const ChecksCallback onCodeClick("dialog code click", [&checks] { checks.boxes[2].click(); }, nullptr);
  codeClick.setClickCallback(&onCodeClick);
  Button chooseAll(Point(150, 150), "Choose all", 80);
  const ChecksCallback onChooseAll("dialog choose all: ",
                                   [&checks] { checks.all.setState(qdn::core::CheckStateChecked); }, radios);
  chooseAll.setClickCallback(&onChooseAll);

  dialog.addWidget(box);
  // The list names the base type explicitly because radio buttons and plain buttons have different
  // types and no common one could be deduced.
  for (const qdn::core::Widget* widget :
       std::initializer_list<const qdn::core::Widget*>{&checks.one, &checks.all, &codeClick, &chooseAll})
    dialog.addWidget(*widget);
  for (const Checkbox& checkbox : checks.boxes) dialog.addWidget(checkbox);
  for (Divider* toolkit : {checks.horizontal.get(), checks.vertical.get()}) {
    // Each wrapper is a separate object that ends with its turn of the loop, while the toolkit
    // divider stays owned by checks. If wrapping yields null the divider is left out.
    const std::unique_ptr<qdn::core::Divider> divider(qdn::core::__wrapAs<qdn::core::Divider>(toolkit));
    if (divider) dialog.addWidget(*divider);
  }
}

// The text fields and text views of the dialog, kept while it runs.
struct DialogFields {
  // "days", "second", "empty", "disabled", "centred", "right".
  std::vector<qdn::core::TextField> fields;
  // "notes" (editable), "readonly".
  std::vector<qdn::core::TextView> views;
};

// Adds the fields to the dialog: the label "Days:" linked to the field
// "days" ("30"), the field "second" (its text "a\u00e9cd"), both in the
// dialog's tab order; "empty", "disabled", "centred" and "right"; the views
// "notes" (three lines) and "readonly". Each value callback records
// "dialog field NAME changing KEY TEXT" or "dialog field NAME changed KEY
// TEXT", with the last key and the text it read.
void addFields(qdn::core::ModalDialog& dialog, DialogFields& fields) {
  using qdn::core::Point;
  using qdn::core::TextField;
  using qdn::core::TextView;
  // The label is linked to the first field below, once that field stands in the vector where it
  // stays. The label handle itself is a local of this function.
  qdn::core::Label days(Point(10, 12), "Days:", 60);
  // The literal in the second field is split on purpose: a hexadecimal escape takes in as many hex
  // digits as follow, and both c and d are hex digits. The two escaped bytes are the UTF-8 form of
  // U+00E9.
  fields.fields = {TextField(Point(80, 10), "30", 100), TextField(Point(80, 40), "a\xC3\xA9" "cd", 100),
                   TextField(Point(200, 10), "", 90), TextField(Point(200, 40), "disabled", 90),
                   TextField(Point(200, 70), "centred", 90), TextField(Point(200, 100), "right", 90)};
  fields.fields[3].setEnabled(false);
  fields.fields[4].setJustification(20);
  fields.fields[5].setJustification(30);
  fields.views = {TextView(qdn::core::Rect(10, 70, 170, 56), "one\ntwo\nthree", true),
                  TextView(qdn::core::Rect(10, 134, 170, 36), "read only", false)};
  days.setLinkedTextField(fields.fields[0]);
  const char* names[] = {"days", "second", "empty", "disabled", "centred", "right", "notes", "readonly"};
  // Collects fields and views through their common base, so one loop can set the callbacks for
  // both kinds. The six fields come first and the two views after them, the order that names
  // follows: entry 6 is "notes".
  std::vector<qdn::core::__EditWidget*> edits;
  for (TextField& field : fields.fields) edits.push_back(&field);
  for (TextView& view : fields.views) edits.push_back(&view);
  for (size_t k = 0; k < edits.size(); ++k) {
    // Points into fields.fields or fields.views. The callbacks keep this pointer, so neither
    // vector may change its size until the dialog has ended.
    qdn::core::__EditWidget* edit = edits[k];
    const std::string name = names[k];
    // Reads the widget when the callback runs. If the last key is K and the text 305, the field
    // "days" records "dialog field days changing K 305", and the same with "changed" from the
    // other callback.
    const auto read = [edit] { return edit->lastKey() + " " + edit->text(); };
    const ChecksCallback changing("dialog field " + name + " changing ", nullptr, read);
    const ChecksCallback changed("dialog field " + name + " changed ", nullptr, read);
    edit->setValueChangingCallback(&changing);
    edit->setValueChangedCallback(&changed);
    dialog.addWidget(*edit);
  }
  dialog.addWidget(days);
  // Just the fields "days" and "second" are put into the tab order here, in that order; the others
  // are left out of it.
  dialog.tabOrder()->pushBack(fields.fields[0]);
  dialog.tabOrder()->pushBack(fields.fields[1]);
}

// "Test Dialog" was chosen: builds the configured dialog and runs it.
class DialogCallback : public qdn::core::Callback {
 public:
  void call() override {
    const Control control;
    const VTPConfiguration c = control.configuration();
    // Declared before the dialog whose options hold their addresses, so both callbacks are
    // destroyed after it.
    const RecordCallback onDefault("dialog default pressed");
    const RecordCallback onCancel("dialog cancel pressed");
    // Each button is described by two independent bits: whether it is shown and whether pressing
    // it ends the dialog. A button can thus be shown and record its press while the dialog stays
    // open.
    const qdn::core::ModalDialog::ButtonOptions defaultOptions(
        (c.dialogDefault & kVTPButtonShown) != 0, &onDefault, (c.dialogDefault & kVTPButtonDismisses) != 0,
        text(c.dialogDefaultTitle));
    const qdn::core::ModalDialog::ButtonOptions cancelOptions(
        (c.dialogCancel & kVTPButtonShown) != 0, &onCancel, (c.dialogCancel & kVTPButtonDismisses) != 0,
        text(c.dialogCancelTitle));
    DialogChecks checks;  // outlive the dialog, which holds their widgets
    // Stays empty unless the fields are asked for. Like checks it is declared before the dialog,
    // because the value callbacks point into its vectors.
    DialogFields fields;
    qdn::core::ModalDialog dialog(text(c.dialogTitle), qdn::core::Size(c.dialogWidth, c.dialogHeight),
                                  defaultOptions, cancelOptions);
    // The four groups of widgets are separate bits, so a configuration can ask for any mixture of
    // them, or for a dialog with none.
    if (c.dialogWidgets & kVTPDialogButtons) {
      // The one button here made with the dismiss flag: its click records "dialog button Dismiss"
      // and then ends the dialog through runningDialog.
      const qdn::core::Button dismiss = dialogButton(10, 10, "Dismiss", 80, true);
      const qdn::core::Button other = dialogButton(100, 10, "Other", 80);
      dialog.addWidget(dismiss);
      dialog.addWidget(other);
      dialog.addWidget(dialogLabel(10, 40, "Name", 120));
      dialog.tabOrder()->pushBack(dismiss);
      dialog.tabOrder()->pushBack(other);
    }
    if (c.dialogWidgets & kVTPDialogGallery) addGallery(dialog);
    if (c.dialogWidgets & kVTPDialogChecks) addChecks(dialog, checks);
    if (c.dialogWidgets & kVTPDialogFields) addFields(dialog, fields);
    // Set before show() and cleared right after it, since the clicks come while show() runs.
    // Outside that time a callback finds null and can't touch a dialog that has ended.
    runningDialog = &dialog;
    dialog.show();
    runningDialog = nullptr;
    control.record("dialog dismissButton " + std::to_string(dialog.dismissButton()));
    // Asks the fields for their last key after the dialog has ended. A field in which no key was
    // pressed, with an empty last key, records nothing.
    for (const qdn::core::TextField& field : fields.fields)
      if (!field.lastKey().empty()) control.record("dialog field last key kept " + field.lastKey());
  }
  Callback* clone() const override { return new DialogCallback; }
};

// The timer of "Test Timer", while it exists.
qdn::core::Timer* productTimer = nullptr;

class TimerFiredCallback : public qdn::core::Callback {
 public:
  // Works like the command item's callback: "same" needs a timer message under dispatch whose
  // timer equals productTimer, and anything else records "other" with the message's type.
  void call() override {
    qdn::core::Message* current = currentMessage();
    auto* message = dynamic_cast<qdn::core::TimerMessage*>(current);
    const bool same = message && message->timer() && productTimer && *message->timer() == *productTimer;
    Control().record("timer fired " + typeOf(current) + (same ? " same" : " other"));
  }
  Callback* clone() const override { return new TimerFiredCallback; }
};

// "Test Timer" was chosen.
class TimerItemCallback : public qdn::core::Callback {
 public:
  void call() override {
    Plugin* plugin = Plugin::instance();
    // With a timer already made, the choice ends it and returns before another is created. The
    // handle object itself is left for removeMenuItems to delete.
    if (productTimer) {
      productTimer->destroy();
      Control().record("timer destroyed");
      return;
    }
    // The pointer is stored before the timer is given to the dispatcher, because the fired
    // callback compares the message's timer with it.
    productTimer = new qdn::core::Timer("Vorlane Test Timer", 0.5, TimerFiredCallback());
    if (plugin) qdn::core::__IntDispatcherData::addTimer(plugin->dispatcher(), *productTimer);
  }
  Callback* clone() const override { return new TimerItemCallback; }
};

// "Test Values" was chosen.
class ValuesCallback : public qdn::core::Callback {
 public:
  void call() override {
    const Control control;
    qdn::core::ArtVector arts;
    qdn::core::CurrentDocument().artOfTypes(arts, qdn::core::ArtTypeMaskAll);
    // Without any art there is no dictionary, and the first half of the callback is skipped; the
    // view is still looked at below.
    std::unique_ptr<qdn::core::ai::Dictionary> values(arts.empty() ? nullptr : arts.front()->dictionary());
    if (values) {
      // Counts the choices in the art's own dictionary: a stored 2 is read, 3 is written back and
      // the event says "visits=3". The count starts from 0 here.
      int64_t visits = 0;
      values->getInteger("visits", visits);
      values->setInteger("visits", visits + 1);
      // Stores a reference to the art in its own dictionary and reads it back at once. The event
      // says "none" when nothing is found, "same" when the art found equals the first one, and
      // "other" otherwise.
      values->setArt("self", *arts.front());
      qdn::core::Art self;
      const char* found = !values->getArt("self", self) ? "none" : self == *arts.front() ? "same" : "other";
      control.record("values visits=" + std::to_string(visits + 1) + " self=" + found);
    }
    std::unique_ptr<qdn::core::DocumentView> view(qdn::core::currentDocumentView());
    if (view) {
      const double zoom = view->zoom();
      control.record("view zoom=" + qdn::utils::doubleToString(zoom) + " mode=" + std::to_string(view->viewMode()));
      // Sets the zoom to the value just read, so the setter is used while the view is meant to
      // stay as the user had it.
      view->setZoom(zoom);
    }
  }
  Callback* clone() const override { return new ValuesCallback; }
};

// Runs as part of the startup phase's work. Each bit of the configured menus asks for its own item
// or set of items, and the pointers stored here are what removeMenuItems later uses.
void addMenuItems() {
  const uint32_t menus = Control().configuration().menus;
  if (menus & kVTPMenuCommand)
    commandItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Command", CommandCallback());
  if (menus & kVTPMenuDisabled) {
    disabledItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Disabled", NoCallback());
    // Disabled right after it is made; its callback does nothing, so a choice that got through
    // would record no event.
    disabledItem->setEnabled(false);
  }
  if (menus & kVTPMenuGroup) {
    // The group has to be made first, because the item is created inside it.
    group = new qdn::core::MenuGroup(qdn::core::BuiltinMenuGroupAbout, "Test Plugins", true, false, false, false);
    groupedItem = new qdn::core::MenuItem(*group, "Test Grouped", RecordCallback("menu Test Grouped"));
  }
  if (menus & kVTPMenuAlert)
    alertItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Alert", AlertCallback());
  if (menus & kVTPMenuPreferences)
    preferencesItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Preferences Layout",
                                              PreferencesLayoutCallback());
  if (menus & kVTPMenuCheckWidgets)
    checkWidgetsItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Check Widgets",
                                               CheckWidgetsCallback());
  if (menus & kVTPMenuRequest)
    requestItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Request", RequestItemCallback());
  if (menus & kVTPMenuHoldText)
    holdTextItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Hold Text", HoldTextCallback());
  if (menus & kVTPMenuToday)
    todayItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Today", TodayCallback());
  if (menus & kVTPMenuDialog)
    dialogItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Dialog", DialogCallback());
  // The helpers get a function that makes a Control for each event and captures nothing. It can
  // therefore be kept and called long after this function has returned, and the suite is held only
  // while an event is recorded.
  if (menus & kVTPMenuFields) vtp::addFieldsMenuItems([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuCombos) vtp::addComboMenuItems([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuFloating) vtp::addFloatingMenuItem([](const std::string& event) { Control().record(event); });
  // Shares its bit with the floating item above, so the two are added together, while each has its
  // own removal.
  if (menus & kVTPMenuFloating) vtp::addMoreOptionsItem([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuValues)
    valuesItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Values", ValuesCallback());
  if (menus & kVTPMenuTimer)
    timerItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Timer", TimerItemCallback());
  if (menus & kVTPMenuPopups) vtp::addPopupMenuItems([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuCustom) vtp::addCustomWidgetItems([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuHelpPanel) vtp::addHelpPanelItem([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuColorWidgets) vtp::addColorWidgetMenuItems([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuColorHandles) vtp::addColorHandleMenuItem([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuEntryHandles) vtp::addEntryHandleMenuItem([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuCustomHandle) vtp::addCustomHandleMenuItem([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuBorderless) vtp::addBorderlessItems([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuTool) vtp::addTestTool([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuListenOnce) vtp::addListenOnceItem([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuColumns) vtp::addColumnViewItems([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuTrees) vtp::addTreeViewItems([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuHierColumns)
    vtp::addHierColumnViewItems([](const std::string& event) { Control().record(event); });
  if (menus & kVTPMenuTreeHandles) vtp::addTreeHandleItems([](const std::string& event) { Control().record(event); });
}

// Undoes addMenuItems without asking which bits were set: the helpers' removals are called in any
// case, and the product's own pointers are tested for null. Setting them to null makes a repeated
// call harmless for them.
void removeMenuItems() {
  vtp::removeFieldsMenuItems();
  vtp::removeComboMenuItems();
  vtp::removeFloatingMenuItem();
  vtp::removeMoreOptionsItem();
  vtp::removePopupMenuItems();
  vtp::removeCustomWidgetItems();
  vtp::removeBorderlessItems();
  vtp::removeHelpPanelItem();
  vtp::removeColorWidgetMenuItems();
  vtp::removeEntryHandleMenuItem();
  vtp::removeCustomHandleMenuItem();
  vtp::removeTestTool();
  vtp::removeListenOnceItem();
  vtp::removeColumnViewItems();
  vtp::removeTreeViewItems();
  vtp::removeHierColumnViewItems();
  vtp::removeTreeHandleItems();
  // The request and the timer are made by menu items and not at start-up, so they may not exist;
  // deleting null does nothing.
  delete publicRequest;
  publicRequest = nullptr;
  delete productTimer;
  productTimer = nullptr;
  // The list holds the addresses of the pointers, so that the loop can set the pointers themselves
  // to null. Each item is removed from the menu before its handle is deleted.
  for (qdn::core::MenuItem** item : {&commandItem, &disabledItem, &groupedItem, &alertItem, &preferencesItem,
                                     &checkWidgetsItem, &todayItem, &requestItem, &dialogItem, &timerItem,
                                     &valuesItem, &holdTextItem}) {
    if (!*item) continue;
    (*item)->remove();
    delete *item;
    *item = nullptr;
  }
  // Comes after the loop, so that the grouped item is gone before the group that contained it.
  if (group) {
    group->remove();
    delete group;
    group = nullptr;
  }
}

// The product's client notifiers, while it has them.
std::vector<qdn::core::Notifier>* notifiers = nullptr;

// A client notifier's callback.
class NotifierCallback : public qdn::core::Callback {
 public:
  // The position is the notifier's place in the vector and in the configuration's list, so two
  // notifiers of the same type can still be told apart in the events.
  NotifierCallback(int32_t type, size_t position) : type_(type), position_(position) {}
  void call() override {
    qdn::core::Message* current = currentMessage();
    auto* notify = dynamic_cast<qdn::core::NotifyMessage*>(current);
    // Adds "own" when the message's notifier equals the one at this callback's position. The
    // vector and its size are tested first, as the callback may run when the notifiers are gone or
    // not all there yet.
    const bool own = notify && notify->notifier() && notifiers && position_ < notifiers->size() &&
                     *notify->notifier() == (*notifiers)[position_];
    Control().record("notified " + std::to_string(type_) + " #" + std::to_string(position_) + ": " +
                     typeOf(current) + (own ? " own" : ""));
  }
  Callback* clone() const override { return new NotifierCallback(type_, position_); }

 private:
  int32_t type_;
  size_t position_;
};

void addNotifiers() {
  const VTPConfiguration configuration = Control().configuration();
  Plugin* plugin = Plugin::instance();
  // Needs the plug-in for its dispatcher. A vector that exists already means that the notifiers
  // were added, so a second call adds none.
  if (!plugin || notifiers) return;
  notifiers = new std::vector<qdn::core::Notifier>;
  // Takes at most 8 types and stops at the first zero, so the types must stand at the front of the
  // list without gaps: 5, 0, 7 yields one notifier.
  for (size_t position = 0; position < 8 && configuration.notifierTypes[position] != 0; ++position) {
    const int32_t type = configuration.notifierTypes[position];
    notifiers->push_back(
        qdn::core::Notifier(static_cast<qdn::core::NotifierType>(type), NotifierCallback(type, position)));
    // Bit n belongs to position n: a value of 5, binary 101, disables the notifiers at 0 and 2.
    // This happens before they are given to the dispatcher.
    if (configuration.disabledNotifiers & (1u << position)) notifiers->back().disable();
  }
  // A separate loop, run when the vector has stopped growing. Growth can move its elements, so a
  // reference passed on during the first loop could point to a place the notifier has left.
  for (const qdn::core::Notifier& notifier : *notifiers)
    qdn::core::__IntDispatcherData::addNotifier(plugin->dispatcher(), notifier);
}

void removeNotifiers() {
  Plugin* plugin = Plugin::instance();
  if (!notifiers) return;
  // Takes the notifiers out of the dispatcher before their handles are deleted. Without a plug-in
  // there is no dispatcher to ask, and the vector is just deleted.
  for (const qdn::core::Notifier& notifier : *notifiers)
    if (plugin) qdn::core::__IntDispatcherData::removeNotifier(plugin->dispatcher(), notifier);
  delete notifiers;
  notifiers = nullptr;
}

// What the product makes at start-up and takes away at shutdown.
void addProductObjects() {
  addMenuItems();
  addNotifiers();
}

// The counterpart for the shutdown phase. It relies on the pointers the adding functions left
// behind, not on the configuration, which may have changed since.
void removeProductObjects() {
  removeMenuItems();
  removeNotifiers();
}

// One of the product's phase callbacks: its work (when it has any), then,
// when it is to record, its event.
void letGoOfOwnLogAt(uint32_t hook, Plugin* plugin);

class PhaseCallback : public qdn::core::Callback {
 public:
  // The name both labels the event and selects the phase's own jobs in call(). It is kept as a
  // plain pointer, so it must be a string that lives as long as the library, as the literals in
  // setupPlugin do.
  PhaseCallback(uint32_t bit, const char* name, bool records, bool throws, bool keepsOptions, void (*work)() = nullptr)
      : bit_(bit), name_(name), records_(records), throws_(throws), keepsOptions_(keepsOptions), work_(work) {}
  void call() override {
    // The work and the log stream come first and are done whether or not the phase is recorded. An
    // event of a phase is therefore recorded when its objects are already there, or already gone.
    if (work_) work_();
    letGoOfOwnLogAt(bit_, Plugin::instance());
    // What follows belongs to recorded phases only: the request, the options and the exception
    // don't happen in a phase that isn't recorded.
    if (!records_) return;
    Plugin* plugin = Plugin::instance();
    const Control control;
    control.record(std::string(name_) + " " + (plugin ? phaseFlags(*plugin) : std::string("no-plugin")));
    const std::string phase = name_;
    if (phase == "postStartup") startRequest(control);
    if (phase == "shutdown") endRequest();
    // The three phases form one chain: startup loads the options, preShutdown changes and saves
    // them, and shutdown deletes them. If startup wasn't recorded, saveOptions finds null and
    // returns.
    if (keepsOptions_) {
      if (phase == "startup") loadOptions(control);
      if (phase == "preShutdown") saveOptions(control);
      if (phase == "shutdown") {
        delete options;
        options = nullptr;
      }
    }
    // Thrown last, so that a phase that is to fail has still done its work and recorded its event.
    // The message names the phase, for example "startup failed".
    if (throws_) throw std::runtime_error(std::string(name_) + " failed");
  }
  Callback* clone() const override {
    return new PhaseCallback(bit_, name_, records_, throws_, keepsOptions_, work_);
  }

 private:
  uint32_t bit_;
  const char* name_;
  bool records_;
  bool throws_;
  bool keepsOptions_;
  void (*work_)();
};

// A callback subscribed to messages in the host bridge's event dispatcher.
class MessageCallback : public qdn::utils::Callback {
 public:
  // The caller and selector are kept as plain pointers and must outlive the callback; setupPlugin
  // passes string literals.
  MessageCallback(const char* caller, const char* selector, bool throws)
      : caller_(caller), selector_(selector), throws_(throws) {}
  void call() override {
    Control().record(std::string("dispatched ") + caller_ + " / " + selector_);
    // The event is recorded before the exception, so a test sees that the message was delivered
    // even when the callback fails.
    if (throws_) throw std::runtime_error("message callback failed");
  }
  Callback* clone() const override { return new MessageCallback(caller_, selector_, throws_); }

 private:
  const char* caller_;
  const char* selector_;
  bool throws_;
};

// Records each line written to it.
class RecordingBuffer : public std::streambuf {
 protected:
  // The buffer sets up no storage of its own, so each character written comes here. Characters are
  // gathered in line_ until a newline, which records the line without it: "a", "b", newline gives
  // "log: ab". Text not ended by a newline stays unrecorded.
  int overflow(int character) override {
    // An end-of-file value carries no character to store. The answer must differ from end-of-file,
    // which would tell the stream that the write had failed.
    if (character == traits_type::eof()) return traits_type::not_eof(character);
    if (character == '\n') {
      Control().record("log: " + line_);
      line_.clear();
    } else {
      line_ += static_cast<char>(character);
    }
    return character;
  }

 private:
  // The unfinished line. logStream and ownLog write to the same buffer object, so what one leaves
  // unfinished would be continued by the other.
  std::string line_;
};

// The "StartupLog" stream; it lives as long as the library, as a stream
// registered with the plug-in must.
RecordingBuffer logBuffer;
// Defined after its buffer, so it is constructed later and destroyed earlier, and the buffer is
// there for as long as the stream is.
std::ostream logStream(&logBuffer);

// The product's own "StartupLog" stream (VTPConfiguration::logLetGoAt),
// made by the setup hook and deleted at the hook the configuration names.
std::ostream* ownLog = nullptr;

// At `hook` (a VTPCallback bit): when the own stream is let go there, it is
// taken back first if the configuration says so, then deleted.
void letGoOfOwnLogAt(uint32_t hook, Plugin* plugin) {
  const Control control;
  const VTPConfiguration configuration = control.configuration();
  if (!ownLog || configuration.logLetGoAt != hook) return;
  // Takes the stream out of the plug-in before it is deleted below, so that the plug-in isn't left
  // with a pointer to it. Without a plug-in instance there is nothing to take it back from.
  if (configuration.logTakenBack && plugin) plugin->setLogStream("StartupLog", nullptr);
  control.record("log let go");
  // Deletes the stream alone: a standard output stream doesn't own its buffer, so logBuffer stays
  // usable by logStream and by a later own stream.
  delete ownLog;
  ownLog = nullptr;
}

// Grows by one with each setup and isn't reset, so "setup 2" shows that the same loaded library
// was asked for a second plug-in object.
int pluginsMade = 0;

}  // namespace

namespace vorl {

// Called with a newly made plug-in. It turns the configuration into phase callbacks, a log stream
// and message subscriptions, and leaves menu items, notifiers and options to the phases that run
// later.
bool setupPlugin(qdn::core::Plugin* plugin) {
  const Control control;
  const VTPConfiguration configuration = control.configuration();
  control.record("setup " + std::to_string(++pluginsMade));
  // Copied into a string now, because the local configuration is gone when the postStartup phase
  // starts the request. The length is bounded by the size of the field.
  requestURL.assign(configuration.getURL, strnlen(configuration.getURL, sizeof configuration.getURL));
  // One row for each phase: its bit, the name used in events, the plug-in's setter for its
  // callback, and the work to do there or null. The loop below can so treat the four phases alike.
  struct Phase {
    uint32_t bit;
    const char* name;
    void (Plugin::*set)(const qdn::core::Callback&);
    void (*work)();
  };
  // Every menu bit asks for items of the product's.
  const bool objects = configuration.menus != 0 || configuration.notifierTypes[0] != 0;
  // Adding stands with startup and removing with shutdown, and both are given or both are null, so
  // the product's objects are not made without a removal being set up.
  const Phase phases[] = {
      Phase{kVTPStartup, "startup", &Plugin::setStartupCallback, objects ? &addProductObjects : nullptr},
      Phase{kVTPPostStartup, "postStartup", &Plugin::setPostStartupCallback, nullptr},
      Phase{kVTPPreShutdown, "preShutdown", &Plugin::setPreShutdownCallback, nullptr},
      Phase{kVTPShutdown, "shutdown", &Plugin::setShutdownCallback, objects ? &removeProductObjects : nullptr}};
  // Checks this table against the header: the bits of the four rows together must equal
  // kVTPPhases. A difference is reported as an event and the setup goes on.
  uint32_t phaseBits = 0;
  for (const Phase& phase : phases) phaseBits |= phase.bit;
  if (phaseBits != kVTPPhases) control.record("phases unlike kVTPPhases");
  for (const Phase& phase : phases) {
    // Decides just whether the event is recorded. A callback is set for a phase that is recorded,
    // has work or is where the log is let go; with menus asked for and no recording, shutdown
    // still gets one and removes the items silently.
    const bool records = configuration.callbacks & phase.bit;
    if (records || phase.work || configuration.logLetGoAt == phase.bit)
      (plugin->*phase.set)(PhaseCallback(phase.bit, phase.name, records,
                                         (configuration.throwing & phase.bit) != 0, configuration.preferences != 0,
                                         phase.work));
  }
  if (configuration.callbacks & kVTPBrightness) plugin->setBrightnessChangedCallback(RecordCallback("brightness changed"));
  // A hook for letting the log go takes precedence over the plain startupLog setting. The product
  // then makes its own stream on the shared buffer, first deleting one left by an earlier setup,
  // and otherwise the library's long-lived stream is registered.
  if (configuration.logLetGoAt) {
    delete ownLog;
    ownLog = new std::ostream(&logBuffer);
    plugin->setLogStream("StartupLog", ownLog);
  } else if (configuration.startupLog) {
    plugin->setLogStream("StartupLog", &logStream);
  }
  // May be null, in which case the subscriptions below are skipped and the rest of the setup
  // stands.
  qdn::pui::BasePlugin* layers = qdn::pui::BasePlugin::instance();
  if ((configuration.callbacks & kVTPMessages) && layers) {
    const bool throws = (configuration.throwing & kVTPMessages) != 0;
    // The same two strings serve as the subscription's key and as the text of the event, so a
    // delivered message shows up as "dispatched AI Filter / AI Go".
    for (const auto& [caller, selector] : {std::pair<const char*, const char*>{"Vorlane Test", "Probe"},
                                           std::pair<const char*, const char*>{"AI Filter", "AI Go"}})
      layers->eventDispatcher()->subscribe(caller, selector, new MessageCallback(caller, selector, throws));
    const char* type = "AI Application Activated Notifier";
    // The callback is given the caller "AI Notifier" and the notifier's type as its selector, so
    // that its event has the same form as those of the two subscriptions above.
    layers->eventDispatcher()->registerNotifier(
        new qdn::aip::Notifier("Vorlane Test Probe", type, new MessageCallback("AI Notifier", type, throws)));
  }
  // Answered after everything was registered, so a setup that is told to fail has still set its
  // callbacks, its log stream and its subscriptions.
  return configuration.setupResult != 0;
}

void destroyPlugin(qdn::core::Plugin* plugin) {
  // Compares addresses: "destroy same" means that the instance still answers with the very object
  // being destroyed.
  Control().record(Plugin::instance() == plugin ? "destroy same" : "destroy other");
  // The last hook at which the own log stream can be let go. It is given the plug-in passed in,
  // which need not be what Plugin::instance() returns by now.
  letGoOfOwnLogAt(kVTPTearDown, plugin);
}

}  // namespace vorl
