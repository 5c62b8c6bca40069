#pragma once
// LevelStandIns: what a level file's things of other parts of the game become
// in a build that does not have those parts yet. RegisterMissing registers a
// stand-in only for a kind nobody has registered, and a part registered later
// replaces it, so the real spawners always win.
//
//   "city"                           the street-grid backdrop (LevelBackdrop.h)
//   "brawler", "shooter", "brute"    a still dark figure that counts as a living
//                                    enemy (tagged "Enemy", an active "Surrender"
//                                    child, a red minimap marker); it cannot be
//                                    beaten, so such a level cannot be won
//   "fighter", "crate", "bin", "traffic", "bus", "pedestrians"  nothing (a warning names the thing)
//
// Delete this file pair once every part is in the build.
class LevelStandIns {
public:
    static void RegisterMissing();
};
