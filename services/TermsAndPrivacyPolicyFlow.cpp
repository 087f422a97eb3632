#include "services/TermsAndPrivacyPolicyFlow.h"

void TermsAndPrivacyPolicyFlow::StartFlow() { e_onTermsAccepted.Invoke(true); }
