#pragma once

// Routes the battle's damage numbers and kill rewards to the scene's castle
// display (`ShowDamage`): the numbers over hit monsters, and the coins and
// items a killed monster pays into the save.
void InstallShowDamageHooks();
