// ...whose name the second uses without including it: compiled alone it
// would not build.
int secondWidth() { return pairWidth(); }
