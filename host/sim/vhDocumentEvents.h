// Opening and closing documents as the host does it for the user: with the
// notifications the plug-in's notifiers hear.
#pragma once

#include <memory>

#include "vhDocument.h"

namespace vhost {

// Opens `document` (it becomes current and gets its window), then sends
// "AI Document Opened Notifier". The open document; null for null.
Document* openDocument(std::unique_ptr<Document> document);

// Makes an open document current and sends "AI Document About To Close
// Notifier", then closes it. False, with nothing sent, for a document that
// is not open.
bool closeDocument(Document* document);

}  // namespace vhost
