// The hooks by which the entry point hands the plug-in to the product. Every
// plug-in library of the framework links exactly one product that defines
// both.
#pragma once

namespace qdn {
namespace core {
class Plugin;
}  // namespace core
}  // namespace qdn

namespace vorl {

// Called once, right after the plug-in object is made: makes the product's
// objects and registers its phase callbacks on `plugin`. False reports a
// failure; the plug-in starts up all the same.
bool setupPlugin(qdn::core::Plugin* plugin);

// Called after the plug-in's shutdown phase, before the plug-in object is
// deleted: deletes the product's objects. The log streams the product
// registered are taken back as it returns, so it may delete them here.
void destroyPlugin(qdn::core::Plugin* plugin);

}  // namespace vorl
