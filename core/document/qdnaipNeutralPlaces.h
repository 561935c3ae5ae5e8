// Every place of the framework where a host refusal is read as the neutral
// answer (none, 0, false, the empty text) and not as a failure: the one list
// of them, each with its reason. A place is allowed only where the answer is
// only read and shown, or where what the neutral answer leads to changes
// nothing and answers nothing wrong; everywhere else the refusal is raised or
// fails the call (raiseRefused, keptAnswer: qdnaipHostAnswer.h). The step
// neutralAnswer() takes one of these names, and the build's check
// (tools/hostcallcheck) accepts no other value.
#pragma once

namespace qdn {
namespace aip {

enum class NeutralPlace {
  // --- Giving back -------------------------------------------------------------------------------
  // A host object or block the framework is done with and gives back (a
  // menu item taken out, a panel or flyout menu destroyed, a memory block or
  // handle freed, a suite, a reference, an artboard list or properties, a
  // style parser or an app context released, a notifier or timer turned off
  // as its object goes): refused, there is nothing else to do with it, and
  // the handle is forgotten either way (delivery finds no object for a
  // notifier or timer that is gone). Nothing is answered from it, and
  // nothing of the user's document changes.
  kHostObjectGivenBack,
  // What an operation made in the document for its own use (a copy it
  // measures, a layer it made for art to go in), taken out again by its
  // guard as the operation ends without it: a guard's destructor has no
  // caller to raise to. Every road that goes on takes the thing out itself
  // and raises or answers the refusal there; the guard's own ask comes only
  // on a road that already fails (raised, or its failure answer).
  kFailedOperationCleanup,

  // An art's type, an attribute (the selection, lock and hiding made of
  // it) or its bounds, read as a wrapper's read (Art::artType, hasAttribute,
  // transformedBounds and the bounds, position and size made of it):
  // refused, 0, false or the empty rectangle, answered to the reader as a
  // wrapper that cannot tell. No code of the framework acts on it: a read
  // of whether the art is a clip group, a dimension object or a symbol
  // answers false, a symbol set on art whose type is refused answers false
  // with nothing written (its failure answer); what places, clips,
  // hit-tests or measures art, and what gives a text frame's frame, asks
  // hostArtType, hostAttribute or hostBounds and raises the refusal or
  // fails the call.
  kArtRead,
  // An artboard's properties or bounds, read as a wrapper's read
  // (Artboard::properties, hasProperties, bounds, and the name, ruler
  // origin, colour and flags read from its properties): refused, null,
  // false, the empty rectangle, the origin, the empty text or the none
  // colour, answered to the reader as an artboard that cannot
  // tell, as the host answers an index past the last artboard and as a
  // handle held across its document's closing answers. No code of the
  // framework acts on it: what places art on an artboard, fits it, or
  // measures it asks hostProperties or hostBounds and raises the refusal or
  // fails the call.
  kArtboardRead,

  // A parsed art style's blend field (ArtStyle::blendField): the host
  // answers a style without one with the same refusal as a field it will not
  // give, so null, "no blend field", is the answer either way. Nothing of the
  // framework's writes or places from it (no operation sets a blend field),
  // and the style's other entries, whose absence their counts tell, raise
  // their refusals.
  kStyleBlendField,

  // --- Only shown --------------------------------------------------------------------------------
  // A menu item's check mark, enabling or text, or a menu group's options,
  // set on the host: refused, the menu shows what the host had; the state is
  // read back from the host, so nothing wrong is answered.
  kMenuAppearance,
  // A panel's position, size, size limits, icons, flyout items and hiding
  // asked of the host: refused, the host keeps the panel as it was; only
  // what is shown differs, and sizes and states are read back from the host.
  kPanelPresentation,
  // A panel's user data, asked by a host handler of the panel (its flyout
  // item, the flyout about to show, its showing or hiding, its size): a
  // handler has no caller to raise to, and refused, the panel is found
  // among those the plug-in made, by its host panel, so the handler acts on
  // the panel the host named and nothing is answered from the refusal.
  kPanelHandlerLookup,
  // The colour picker made the child of a modal dialog: refused, the picker
  // opens as the host's own window; what is picked is the same.
  kColorPickerParent,
  // The host's main window, asked as the owner of a window of the
  // framework's: refused, the window opens without an owner (only where it
  // shows; what it holds and answers is the same).
  kHostMainWindow,
  // A font's family name asked to draw a widget's text in it: refused, the
  // widget's text is drawn in the system's font (only shown).
  kWidgetFont,
  // A colour of the host's interface theme: refused, the framework's own
  // colour is drawn (only shown).
  kThemeColor,
  // The scale of the host's interface read from its preferences: refused,
  // the windows are laid out at scale 1 and asked again the next time (only
  // shown; nothing of the document or of the user's values changes).
  kInterfaceScale,
  // The language and locale of the host's interface: refused, the
  // framework's windows show their texts and lay out their fields for the
  // default language (only shown; no value of the user's is read or written
  // through it).
  kInterfaceLanguage,
  // The words of the Undo and Redo menu items: refused, the host shows its
  // own words; the undo itself is unchanged.
  kUndoText,
  // The annotations: an area asked to be drawn again, a drawer's colour,
  // opacity, font, size or line width, the annotator turned on or off or its
  // options set: refused, the annotations are drawn as the host had them
  // (only shown); nothing of the document is written. (Its state and
  // options read for a client raise the refusal.)
  kAnnotationDrawing,
  // The current document, or the host's main window, asked as the
  // framework tracks its document windows inside a document notification:
  // refused, the tracking stops as with no document or no window (the next
  // notification asks again); the client's handlers of the notification
  // run all the same, and nothing of the document is written or answered
  // from it.
  kDocumentWindowTracking,
  // A text or colour converted for a control, a list row, a tooltip or a
  // colour well to show (the host's strings or colour conversion refused):
  // it shows no text (or the control keeps its own), or black; only shown.
  // Nothing is read back from it as the user's: a widget whose text did not
  // reach its control answers its own text, and one whose control's text
  // the host will not convert, read to draw its caption or to place a
  // selection in it, draws (or measures) the text it last held. (The
  // program's own read of the text raises the refusal.)
  kShownInControl,
  // A control's text taken for its widget as the window goes (what the
  // user typed, kept for the program to read afterwards): the host's
  // conversion refused (its strings may already be given back at a quit),
  // the text is kept as the control held it and converted when the program
  // reads it (the refusal raised then, if the host still refuses); memory
  // refused, the widget keeps the text it held before. Letting go may
  // neither raise nor tell; nothing of the document or of the stored values
  // changes.
  kWindowLettingGo,
  // The plug-in's name given to the host before the plug-in has started
  // up (a product names it as it is made): refused, the name is kept all
  // the same, and the start-up gives it to the host again and answers that
  // refusal as the start-up's failure.
  kNameBeforeStartup,
  // The plug-in's name asked of the host as the entry point makes the
  // plug-in object, before the product sets it up: refused, the object
  // starts without a name, as one the host holds under none. The product
  // names it as it sets it up; a plug-in left without one gives the host
  // no name at its start-up and names its notifiers and timers by what
  // follows the name. Nothing of the host's or the document's changes.
  kPluginNameAtEntry,

  // --- Changes nothing -----------------------------------------------------------------------------
  // The name or type of one of the plug-in's own notifiers, read back to
  // find it among the registered ones: refused, it is no name, which
  // matches none, so that it displaces no other registered one; each is
  // still delivered, and taken out, by its host handle. Nothing of the
  // document changes, and nothing is answered to a client from it.
  kRegistrationName,
  // The fast-exit preference turned off on the one host version that quits
  // without telling its plug-ins: refused, the host keeps its setting, as
  // every other version is run.
  kFastExitPreference,
};

}  // namespace aip
}  // namespace qdn
