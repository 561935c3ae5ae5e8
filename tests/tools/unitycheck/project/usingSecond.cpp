// ...reaches the next file of the batch.
int secondSeven() { return 7; }
