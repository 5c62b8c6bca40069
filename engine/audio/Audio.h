#pragma once
// The audio module's API in one include: clips, the AudioService (device,
// listener volume, loading) and the AudioSource component.
#include "AudioClip.h"
#include "AudioService.h"
#include "AudioSource.h"
