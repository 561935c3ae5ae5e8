// A header the second file of its pair is the first to include: its
// unqualified call binds to what the files before it declared.
#pragma once

inline int pairScaled(int value) { return scaled(value); }
