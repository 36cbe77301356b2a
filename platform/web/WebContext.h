#pragma once

/// Sets up WebKit's web context once, before the first web process starts: every process runs
/// in WebKit's sandbox, and every download asks where it goes.
void PrepareWebContext();
