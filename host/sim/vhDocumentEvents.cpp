/*
 * Wraps opening and closing in notifications: the opened notice goes out once the document is
 * open, the closing one while it is still open and current.
 */
#include "vhDocumentEvents.h"

#include <AINotifier.h>

#include <utility>

#include "vhDocuments.h"
#include "vhNotifiers.h"

namespace vhost {

Document* openDocument(std::unique_ptr<Document> document) {
  Document* opened = Documents::instance().open(std::move(document));
  if (opened) Notifiers::instance().notify(kAIDocumentOpenedNotifier);
  return opened;
}

bool closeDocument(Document* document) {
  Documents& documents = Documents::instance();
  if (!documents.setCurrent(document)) return false;
  Notifiers::instance().notify(kAIDocumentAboutToCloseNotifier);
  return documents.close(document);
}

}  // namespace vhost
