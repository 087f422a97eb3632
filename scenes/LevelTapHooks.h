#pragma once

// Fills what a world tap needs of the types above the battle: the battle
// input's picks of ruined buildings and its list of the heroes' agents; and
// the item package's view of the hero a hero panel shows. (A tapped unit
// opens its own window through ITapWindow.)
void InstallLevelTapHooks();
