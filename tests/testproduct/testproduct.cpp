// The product of the test plug-in: registers nothing of its own yet; tests
// grow it as the runtime gains callbacks.
