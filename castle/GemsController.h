#pragma once

#include "castle/GemsView.h"
#include "castle/SaverWallet.h"
#include "platform/core/Ref.h"

// The gem wallet over Saver::hard, shown on the HUD's gem counter.
class GemsController : public SaverWallet {
public:
    explicit GemsController(GemsView* gemsView = nullptr) : SaverWallet(&Saver::hard), _gemsView(gemsView) {}

protected:
    void Write(int value) override {
        SaverWallet::Write(value);
        if (_gemsView) _gemsView->Set(value);
    }

private:
    Engine::Ref<GemsView> _gemsView;
};
