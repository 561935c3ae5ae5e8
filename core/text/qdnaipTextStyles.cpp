/*
 * Ties each of the four style wrappers to its own registry in PluginGlobals. Acquire and release
 * of a class must name the same registry, and the kinds are never mixed.
 */
#include "qdnaipTextStyles.h"

namespace qdn {
namespace aip {

TextCharStyle* TextCharStyle::acquire(ATE::CharStyleRef ref) { return acquireTextWrapper(&PluginGlobals::textCharStyles, ref); }

void TextCharStyle::release() { releaseWrapper(&PluginGlobals::textCharStyles, this); }

TextParaStyle* TextParaStyle::acquire(ATE::ParaStyleRef ref) { return acquireTextWrapper(&PluginGlobals::textParaStyles, ref); }

void TextParaStyle::release() { releaseWrapper(&PluginGlobals::textParaStyles, this); }

TextCharStyleSet* TextCharStyleSet::acquire(ATE::CharStylesRef ref) {
  // No extra suite is named here, so this request adds none to the text-engine set.
  return acquireTextWrapper(&PluginGlobals::textCharStyleSets, ref);
}

void TextCharStyleSet::release() { releaseWrapper(&PluginGlobals::textCharStyleSets, this); }

TextParaStyleSet* TextParaStyleSet::acquire(ATE::ParaStylesRef ref) {
  return acquireTextWrapper(&PluginGlobals::textParaStyleSets, ref);
}

void TextParaStyleSet::release() { releaseWrapper(&PluginGlobals::textParaStyleSets, this); }

}  // namespace aip
}  // namespace qdn
