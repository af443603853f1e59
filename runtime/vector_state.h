#pragma once

namespace rt {

/// Marks the upper halves of the processor's vector registers unused, as code built for AVX does on leaving
/// it. Qt's string hashing for processors with VAES leaves them in use, and while they are, every SSE
/// instruction of the program (and of the libraries built for plain x86-64) waits on them: the program's
/// arithmetic then runs two to five times slower. Does nothing on processors without AVX.
void ClearVectorState();

/// Clears that state before the application delivers each event, so that every handler starts clean.
void InstallVectorStateGuard();

} // namespace rt
