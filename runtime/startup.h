// Process start-up: the command line, module initialisation, the collector's roots and the
// creation of the one application object.
#pragma once

extern int argc;
extern const char** argv;

int bb_std_main(int argc, const char** argv);
// Gives every module global its default; defined by the start-up table.
int bbInit();
// Creates the application object only.
int bbMain();
// The hook through which start-up creates the application object: the game defines it (a test
// program defines its own).
void bbCreateApplication();
