/*
 * Lets SaverWallet handle a change first, then passes the amount to the quest counters or the new
 * balance to the view.
 */
#include "castle/CoinsController.h"

#include "shell/QuestCounters.h"

CoinsController::CoinsController(CoinsView* coinsView) : SaverWallet(&Saver::soft), _coinsView(coinsView) {}

void CoinsController::Add(int amount) {
    SaverWallet::Add(amount);
    QuestCounters::Earn(QuestType::Earn, amount);
}

void CoinsController::Write(int value) {
    SaverWallet::Write(value);
    if (_coinsView) _coinsView->Set(value);
}
