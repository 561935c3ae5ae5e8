// An explicit specialization of a template in one file...
template <class T>
struct Width {
  static constexpr int value = 1;
};
template <>
struct Width<char> {
  static constexpr int value = 8;
};

int firstWidth() { return Width<char>::value; }
