#pragma once

class ItemBonusProvider;

// The heroes' part of a level scene: the field object with the hero counter
// (its children are the heroes on the field) and the hero factory that
// places units under it, on the template of RegisterHeroTemplates. Also
// lets the window host reset the unit counters at the level's start, and
// publishes the head pictures and template (LinksUtil).
void AddHeroSceneObjects(const ItemBonusProvider* bonusProvider);
