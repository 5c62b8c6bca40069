#pragma once
// The street enemies' and props' component classes, made known to the layout
// loader by class name, and the level kinds they are spawned by:
//   "brawler", "shooter"  "at", optional "yaw", "distancemin", "speed", "zone"
//   "crate", "bin"        "at", optional "yaw"
// Call once at start-up, before layouts or levels load.
void RegisterEnemyComponents();
