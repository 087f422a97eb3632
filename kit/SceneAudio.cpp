/*
 * Hands itself to Audio on Start, so its fields must be filled earlier.
 */
#include "kit/SceneAudio.h"

#include "kit/Audio.h"

namespace WickerTools {

void SceneAudio::Start() { Audio::InitSoundTableForScene(this); }

}  // namespace WickerTools
