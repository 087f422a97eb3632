#include "items/ItemHints.h"

#include "items/ItemRules.h"

void ItemHints::Awake() { ItemRules::Install(); }

void ItemHints::OnDestroy() { ItemRules::Uninstall(); }
