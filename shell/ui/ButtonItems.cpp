/*
 * Turns a click into a dispatcher event and keeps no state.
 */
#include "shell/ui/ButtonItems.h"

#include "shell/Dispatcher.h"

void ButtonItems::OnClick() { Dispatcher::Send(HEvent::ON_CLICK_ITEMS); }
