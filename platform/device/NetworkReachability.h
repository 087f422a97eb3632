#pragma once

namespace Engine {

// Stand-in for the device's network reachability: "network"."reachability"
// in the device settings, "wifi" (default), "carrier" or "none".
class NetworkReachability {
public:
    enum class Kind { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };
    static Kind Current();
    static bool Any() { return Current() != Kind::NotReachable; }
};

}  // namespace Engine
