// ...chosen by the same template's arguments in the next.
template <class T>
struct Width;

int secondWidth() { return sizeof(Width<char>); }
