#pragma once
// The city's part of the game: the level kinds "city" (the map, its colliders
// and navigation grid) and "pedestrians" (a wandering crowd), and the
// pedestrian components for layouts (CivilianScript, CivilianForceImpact).

/// Registers the city's level kinds and component classes (idempotent).
void RegisterCityComponents();
