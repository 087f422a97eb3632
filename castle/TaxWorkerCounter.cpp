/*
 * Reads the worker count from the hierarchy on each call, so there is no separate tally to keep in
 * step.
 */
#include "castle/TaxWorkerCounter.h"

#include "platform/core/GameObject.h"

int TaxWorkerCounter::CurrentCount() const { return transform().childCount(); }
