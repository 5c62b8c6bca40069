#pragma once
// The brutes' and the fighter's part of the game: their component classes made
// known to the layout loader by class name, and the level kinds "brute" and
// "fighter" (entry fields "at", optional "yaw" in degrees and "zone", the
// detection radius in metres).

/// Registers the components and the two level kinds. Call once at start-up.
void RegisterBruteComponents();
