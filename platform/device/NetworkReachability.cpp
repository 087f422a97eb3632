/*
 * Turns the reachability text of the device settings into a Kind, reading it afresh on each call;
 * unknown text counts as the local network.
 */
#include "platform/device/NetworkReachability.h"

#include "platform/device/DeviceSettings.h"

namespace Engine {

NetworkReachability::Kind NetworkReachability::Current() {
    const std::string text = DeviceSettings::Text("network", "reachability", "wifi");
    if (text == "none") return Kind::NotReachable;
    if (text == "carrier") return Kind::ViaCarrierDataNetwork;
    return Kind::ViaLocalAreaNetwork;
}

}  // namespace Engine
