/*
 * Supplies the word handle's common operations from the shared macro, and its wrapper constructor.
 */
#include "qdncoreTextWord.h"

#include "qdnaipTextWord.h"

namespace qdn {
namespace core {

QDN_TEXT_HANDLE_DEFINITIONS(TextWord, ATE::IWordsIterator, ateWordsIterator)

TextWord::TextWord(aip::TextWord* wrapper) : __TextHandle(wrapper) {}

}  // namespace core
}  // namespace qdn
