#pragma once

/// The wx trace mask of the program's own steps: with WXTRACE=orvante in the environment,
/// each step named by wxLogTrace(kTraceMask, ...) is written on standard error, so a test or a
/// developer can tell when the program took it. Without it nothing is written.
inline constexpr char kTraceMask[] = "orvante";
