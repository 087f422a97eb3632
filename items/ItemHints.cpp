/*
 * Ties the installed item rules to the newest instance's lifetime.
 */
#include "items/ItemHints.h"

#include "items/ItemRules.h"

void ItemHints::Awake() {
    s_latest = this;
    ItemRules::Install();
}

void ItemHints::OnDestroy() {
    if (s_latest != this) return;
    s_latest = nullptr;
    ItemRules::Uninstall();
}
