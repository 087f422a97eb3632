#pragma once

#include "castle/IResourceController.h"
#include "shell/Saver.h"

// The wallet operations over one int field of the published save
// (Game::Data::saver). Every write goes through Write, which the coin and gem
// wallets extend to refresh their HUD labels. Without a published save the
// amount reads 0 and writes are dropped (logged once).
class SaverWallet : public IResourceController {
public:
    explicit SaverWallet(int Saver::*field) : field_(field) {}

    int Value() const override;
    void Add(int amount) override;
    bool Has(int amount) const override { return Value() >= amount; }
    void Set(int amount) override { Write(amount); }
    bool Spend(int amount) override;

protected:
    virtual void Write(int value);

private:
    int Saver::*field_;
};
