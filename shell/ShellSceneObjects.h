#pragma once

// The objects the shell puts into every scene: the save component and the
// settings manager. Level-scene builders call it first.
void AddShellSceneObjects();

// The kept services that the first scene creates: the string event bus and
// the start-up service. Made only when none is kept yet, so a level scene
// started directly (without the preloader) still has them.
void AddKeptShellObjects();
