#pragma once

namespace Testing {

// Puts back every process-wide setting a test may change: input, the UI
// system and screen, the installed preference store (and the fallback one),
// the data path and resource root, the device clock, the random generators,
// the timer texts, the settings files' shared state, the save asset and published save, the hub events, the
// animator registry, live tweens, the text materials, the URL opener, the
// device language source, the device services' stand-ins, the session's
// play time and the castle's hooks and bonuses. The test main runs it before every test, so test order
// never matters.
void ResetProcessState();

}  // namespace Testing
