/*
 * Reads and changes one amount directly in the published save, keeping no copy, so a newly
 * published save is used from the next call.
 */
#include "castle/SaverWallet.h"

#include "kit/SaturatingInt.h"
#include "platform/core/Log.h"
#include "shell/GameData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

Saver* Published() {
    Saver* saver = Game::Data::saver;
    // Shared by all wallets, so the error is logged once in total.
    static bool reported = false;
    if (!saver && !reported) {
        reported = true;
        Engine::Log::Error("Wallet: no save is published; amounts are not kept");
    }
    return saver;
}

}  // namespace

int SaverWallet::Value() const {
    const Saver* saver = Published();
    return saver ? saver->*field_ : 0;
}

void SaverWallet::Add(int amount) { Write(WickerTools::SaturatingAdd(Value(), amount)); }

bool SaverWallet::Spend(int amount) {
    if (!Has(amount)) return false;
    // Widened before negating, because the lowest int has no positive counterpart.
    Write(WickerTools::SaturatingAdd(Value(), -std::int64_t{amount}));
    return true;
}

void SaverWallet::Write(int value) {
    if (Saver* saver = Published()) saver->*field_ = value;
}
