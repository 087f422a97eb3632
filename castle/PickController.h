#pragma once

#include "castle/SaverWallet.h"

// The pickaxe wallet over Saver::picks; the obstacle window shows the count.
class PickController : public SaverWallet {
public:
    PickController() : SaverWallet(&Saver::picks) {}
};
