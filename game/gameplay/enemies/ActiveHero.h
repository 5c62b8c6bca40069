#pragma once
// ActiveHero: the hero the level plays with, as the enemies find it — the game
// scene's active PlayerScript object, else the active object tagged "Player".
namespace engine {
class Engine;
class GameObject;
}  // namespace engine

engine::GameObject* ActiveHero(engine::Engine& engine);
