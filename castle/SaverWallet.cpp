#include "castle/SaverWallet.h"

#include "platform/core/Log.h"
#include "shell/GameData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

Saver* Published() {
    Saver* saver = Game::Data::saver;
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

void SaverWallet::Add(int amount) {
    const std::int64_t sum = std::int64_t{Value()} + amount;
    Write(static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

bool SaverWallet::Spend(int amount) {
    if (!Has(amount)) return false;
    const std::int64_t rest = std::int64_t{Value()} - amount;
    Write(static_cast<int>(
        std::clamp<std::int64_t>(rest, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    return true;
}

void SaverWallet::Write(int value) {
    if (Saver* saver = Published()) saver->*field_ = value;
}
