#pragma once
// The city's traffic: its component classes, made known to the layout loader
// by class name, and the level kinds "traffic" (cars on a looping route) and
// "bus" (the bus line with its stops).
//
//   {"kind": "traffic", "route": [[x, z], ...], "cars": [{"spawnIndex": 0, "model": "taxi"}],
//    "speed": 9}
//   {"kind": "bus", "stops": [[x, z], ...], "route": [[x, z], ...]}
void RegisterTrafficComponents();
