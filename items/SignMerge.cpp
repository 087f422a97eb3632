/*
 * Copies the polled merge flag to the sign, skipping an unset one.
 */
#include "items/SignMerge.h"

#include "shell/Saver.h"

void SignMerge::Update() {
    if (auto* s = sign.Get()) s->SetActive(Saver::CanMergeItems);
}
