// Two system headers that define the same macros alike: <fcntl.h>, read
// here after the precompiled <sys/stat.h>, defines the file modes again, so
// that its definitions are the ones in force for the files after this one.
#include <fcntl.h>
#include <sys/stat.h>

int firstModes() { return O_RDONLY | S_IRUSR; }
