#pragma once

/// Gives JavaScriptCore in the program's own process a real-time signal to stop its threads
/// with while it collects garbage, instead of SIGUSR1: a SIGUSR1 from outside then reaches the
/// program's own handler rather than crashing the collector. Only the program's process is
/// changed; its web processes keep SIGUSR1, which no one sends them. Call first thing in main,
/// before anything starts WebKit.
void MoveCollectorSignalOffSigusr1();
