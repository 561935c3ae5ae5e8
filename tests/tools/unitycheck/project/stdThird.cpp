// ...and a library's macro that a later file uses without including it.
int thirdCount() { return SHA256_DIGEST_LENGTH; }
