// Process start-up: the command line, module initialisation, the collector's roots and the
// creation of the one application object.
#pragma once

extern int argc;
extern const char** argv;

int bb_std_main(int argc, const char** argv);
// Gives every module global its default; each program defines it (the game in its start-up
// table), calling the Defaults function of every library it links that has module globals, as
// gc_mark (runtime/gc.h) calls their Roots functions. The defaults are stored without the write
// barrier: start-up queues every root right after them.
int bbInit();
// Creates the application object only.
int bbMain();
// The hook through which start-up creates the application object: the game defines it (a test
// program defines its own).
void bbCreateApplication();

// The runtime's module defaults (the random seed, the stacks' NIL values) and collector roots.
void bb_runtime_Defaults();
void bb_runtime_Roots();
