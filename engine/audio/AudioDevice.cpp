/*
 * Stores the clamped listener volume before the back end applies it.
 */
#include "AudioDevice.h"

#include "internal/UnitRange.h"

namespace engine {

void AudioDevice::SetListenerVolume(float volume) {
    listenerVolume_ = ClampToUnit(volume);
    ApplyListenerVolume();
}

}  // namespace engine
