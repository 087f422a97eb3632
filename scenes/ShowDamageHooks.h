#pragma once

// Routes the battle's damage numbers and kill rewards to the scene's castle
// display (`ShowDamage`): the numbers over hit monsters, and the coins and
// items a killed monster pays into the save, and the icon of a picked-up
// reward item flying to the hero button.
void InstallShowDamageHooks();
