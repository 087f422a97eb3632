#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// Stand-in for the consent-and-terms gate that advertising waits for: it has
// no consent service or terms panel yet, so StartFlow accepts at once. It sits
// on the publisher object beside AdsManager, which calls StartFlow once.
class TermsAndPrivacyPolicyFlow : public Engine::Component {
public:
    // Raised when the flow ends; the argument is the consent.
    Engine::Event<bool> e_onTermsAccepted;

    void StartFlow();
};
