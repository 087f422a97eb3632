#pragma once

// A request for one tax worker at the hero factory.
struct SpawnTaxWorkerSignal {};
