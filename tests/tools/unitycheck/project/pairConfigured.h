// A header that a macro of its includer configures.
#pragma once

#ifdef PAIR_WIDE
inline int pairSpan() { return 8; }
#else
inline int pairSpan() { return 4; }
#endif
