#pragma once

#include "shell/Dispatcher.h"

// The interface of every screen: windows and panels are opened through it so
// that their overrides run. A window reads its argument array by position;
// the array may be absent (nullptr).
class IWidget {
public:
    virtual void Init(const ObjectArrayPtr& param) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    ~IWidget() = default;
};
