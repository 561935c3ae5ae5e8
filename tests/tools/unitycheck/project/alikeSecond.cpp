// ...and a later file that uses them from <sys/stat.h>, which it includes
// itself: it sees the same definitions compiled alone.
#include <sys/stat.h>

int secondModes() { return S_IWUSR | S_IWGRP | S_IWOTH; }
