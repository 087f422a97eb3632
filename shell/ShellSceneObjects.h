#pragma once

// The objects the shell puts into every scene: the save component and the
// settings manager. Level-scene builders call it first.
void AddShellSceneObjects();
