#include "web/CollectorSignal.h"

#include <csignal>

// JavaScriptCore's own call for it, exported by both releases' libraries but declared in no
// header they install. The JSC_SIGNAL_FOR_GC variable does the same but makes JavaScriptCore
// write an English "invalid option" line in every process that inherits it.
extern "C" void JSConfigureSignalForGC(int signal);

void MoveCollectorSignalOffSigusr1() { JSConfigureSignalForGC(SIGRTMIN); }
