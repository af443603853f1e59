#pragma once

namespace program {

/// The program's icon on every window, and the name of its desktop entry, by which Wayland compositors and
/// task bars match its windows to the menu entry.
void InstallIdentity();

/// The name of the program's desktop entry, without ".desktop".
inline constexpr char desktopEntry[] = "io.github.curvedilame.CurveDiLame";

} // namespace program
