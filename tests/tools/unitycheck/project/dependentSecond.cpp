// ...and ones of the same names with another parameter type, called from a
// generic lambda and a template with an int: in a batch after
// dependentFirst.cpp both calls take the other file's functions when they
// are instantiated.
static int idOf(long value) { return static_cast<int>(value) + 2; }
static int codeOf(long value) { return static_cast<int>(value) + 4; }

template <class T>
int codeOfAny(T value) {
  return codeOf(value);
}

int secondDependent() {
  const auto pick = [](auto value) { return idOf(value); };
  return pick(1) + codeOfAny(2);
}
