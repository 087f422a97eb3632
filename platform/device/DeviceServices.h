#pragma once

namespace Engine {

// The device stand-ins as a whole: one call puts them back to a fresh
// install (settings re-read, pending answers dropped, records cleared).
class DeviceServices {
public:
    static void ResetAll();
};

}  // namespace Engine
