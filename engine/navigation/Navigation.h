#pragma once
// engine/navigation: what game code includes. The walkable grid of a level,
// paths across it, and the agents that follow them.
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
