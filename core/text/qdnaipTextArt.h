// The host bridge's text-frame object of one art wrapper: the way from an
// art handle into the host's text engine.
#pragma once

namespace qdn {
namespace aip {

class Art;

class TextArt {
 public:
  // Over `art` (may be null); with `owns`, this object deletes the wrapper.
  // Acquires the host's text-frame suite on first use.
  TextArt(Art* art, bool owns);
  TextArt(const TextArt&) = delete;
  TextArt& operator=(const TextArt&) = delete;
  // Deletes the wrapper when it owns it.
  ~TextArt();

  // The art wrapper whose frame this is; null for none.
  Art* art;
  // Whether this object deletes the wrapper.
  bool owns;
};

}  // namespace aip
}  // namespace qdn
