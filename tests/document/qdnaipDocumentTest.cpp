// The host bridge's document object and the document scale factor.

#include "qdnaipDocument.h"

#include <gtest/gtest.h>

#include <memory>

#include "qdnTestHost.h"
#include "qdnaipHostGeometry.h"
#include "qdnaipIllustrator.h"
#include "vhDocument.h"
#include "vhDocuments.h"

namespace {

using qdn::aip::Document;

class DocumentTest : public qdntest::TestHost {
 protected:
  vhost::Document* open(const char* name, double scale = 1.0) {
    vhost::Document* document = vhost::Documents::instance().open(std::make_unique<vhost::Document>(name));
    document->setScale(scale);
    return document;
  }
};

TEST_F(DocumentTest, MadeOverTheCurrentDocument) {
  {
    const Document none;
    EXPECT_EQ(none.documentHandle(), nullptr);
  }
  open("First");
  vhost::Document* second = open("Second");
  const AIDocumentHandle handle = second->handle();
  const Document document;
  EXPECT_EQ(document.documentHandle(), handle);
  // It keeps its document when another becomes current.
  vhost::Documents::instance().close(second);
  EXPECT_EQ(document.documentHandle(), handle);
}

TEST_F(DocumentTest, ScaleFactorIsReadAtEachCallAndOneWhenTheHostCannotGiveIt) {
  vhost::Document* host = open("Scaled", 2.5);
  const Document document;
  EXPECT_EQ(document.scaleFactor(), 2.5);
  host->setScale(4);
  EXPECT_EQ(document.scaleFactor(), 4);
  this->host().failFunction("AI Document Suite", 21, 78, kSPBadParameterError, 1);
  EXPECT_EQ(document.scaleFactor(), 1.0);
  vhost::Documents::instance().closeAll();
  EXPECT_EQ(document.scaleFactor(), 1.0);
}

TEST_F(DocumentTest, GeometryCrossesAtTheCurrentDocumentsScale) {
  open("Scaled", 2);
  EXPECT_EQ(qdn::aip::documentScaleFactor(), 1.0);  // no host-application object
  {
    qdn::aip::Illustrator app;
    EXPECT_EQ(qdn::aip::documentScaleFactor(), 2.0);
    vhost::Documents::instance().closeAll();
    EXPECT_EQ(qdn::aip::documentScaleFactor(), 1.0);
  }
}

}  // namespace
