#pragma once
// engine/animation: what game code includes. Clips and curves, animator
// controllers with their state machines and behaviours, the Animator component
// and the service that advances it (InstallAnimation).
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
