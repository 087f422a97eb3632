/*
 * Puts the call queue, the settings and the device services back to their starting state through
 * one static call.
 */
#include "platform/device/DeviceServices.h"

#include "platform/device/AttributionService.h"
#include "platform/device/ConsentService.h"
#include "platform/device/DeviceCallQueue.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/InAppReview.h"
#include "platform/device/InsightsService.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/MediationService.h"
#include "platform/device/MetricsService.h"

namespace Engine {

void DeviceServices::ResetAll() {
    // Drops waiting answers without running them, so none can later write into the state cleared
    // below.
    DeviceCallQueue::Clear();
    DeviceSettings::Reset();
    ConsentService::Reset();
    AttributionService::Reset();
    MetricsService::Reset();
    InsightsService::Reset();
    MediationService::Reset();
    LocalNotifications::Reset();
    InAppReview::Reset();
    DeviceUrl::Reset();
}

}  // namespace Engine
