// ...brings its name into the next file of the batch.
int secondEight() { return eight(); }
