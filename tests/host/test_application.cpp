// The host's unit tests create their applications themselves.
void bbCreateApplication() {}
