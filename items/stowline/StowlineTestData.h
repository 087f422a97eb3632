/*
 * Supplies an item factory and a fixture for the package's tests. The fixture's constructor resets
 * the controller, creates a handler inside its own runtime and subscribes to the handler's events
 * and the log, so whatever a test does next is appended to the recording vectors. Inv adds
 * inventories on demand and keeps them alive in owned. The destructor detaches the log sink and
 * resets the controller while those members still exist.
 */
#pragma once

#include "items/stowline/Inventory.h"
#include "items/stowline/InventoryController.h"
#include "items/stowline/InventoryHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Stowline::Testing {

// The durability is 6 even when hasDurability is false, so a test can tell the flag's effect from
// that of the value.
inline Item MakeItem(const std::string& name, bool stackable = true, int maxAmount = 10, bool hasDurability = true) {
    Item i;
    i.name = name;
    i.itemName = name;
    i.stackable = stackable;
    i.maxAmount = maxAmount;
    i.durability = 6;
    i.hasDurability = hasDurability;
    return i;
}

// Package tests: a few items, inventories built from slots, a current
// handler that records events, and the log lines written.
class StowlineTest : public ::testing::Test {
protected:
    StowlineTest() {
        // Resetting first keeps state left by an earlier test away from the handler created next.
        InventoryController::ResetState();
        handlerObject = Engine::GameObject::Create("InventoryHandler");
        handler = handlerObject->AddComponent<InventoryHandler>();
        // Keeps the address of the arguments, where the handlers below keep copies. Entries serve
        // to compare identity; reading through one requires the arguments to outlive the event.
        handler->OnChange += [this](InventoryHandler*, const InventoryHandler::EventArgs& a) { changes.push_back(&a); };
        handler->OnAddItem +=
            [this](InventoryHandler*, const InventoryHandler::AddItemEventArgs& a) { adds.push_back(a); };
        handler->OnRemoveItem +=
            [this](InventoryHandler*, const InventoryHandler::RemoveItemEventArgs& a) { removes.push_back(a); };
        handler->OnSwapItem +=
            [this](InventoryHandler*, const InventoryHandler::SwapItemsEventArgs& a) { swaps.push_back(a); };
        handler->OnSwapTrhuInventory +=
            [this](InventoryHandler*, const InventoryHandler::SwapItemsTrhuInvEventArgs& a) { thruSwaps.push_back(a); };
        Engine::Log::SetEcho(false);
        sink = Engine::Log::AddSink([this](const Engine::LogEntry& e) { log.push_back(e.text); });
    }
    ~StowlineTest() override {
        // The sink's lambda captures this, so it has to go before log is destroyed.
        Engine::Log::RemoveSink(sink);
        InventoryController::ResetState();
    }

    // An enabled, registered inventory holding these slots.
    Inventory* Inv(std::vector<Slot> slots, InventoryProtection p = Inventory::kAll) {
        auto inv = std::make_unique<Inventory>();
        // The count before the push numbers the inventory: the first is "Inv0" with number 0, the
        // second "Inv1" with 1.
        inv->SetName("Inv" + std::to_string(owned.size()));
        inv->SetAuthored(std::move(slots), static_cast<int>(owned.size()), {}, p);
        inv->OnEnable();
        owned.push_back(std::move(inv));
        // The pointer stays valid as owned grows, since the vector moves the unique_ptr and not
        // the inventory.
        return owned.back().get();
    }
    static std::vector<Slot> Empty(int n) { return std::vector<Slot>(static_cast<size_t>(n)); }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    void ClearEvents() {
        changes.clear();
        adds.clear();
        removes.clear();
        swaps.clear();
        thruSwaps.clear();
        log.clear();
    }

    // Declared first and so destroyed last, after the inventories in owned.
    Engine::Runtime rt;
    Item sword = MakeItem("Sword2");
    Item potion = MakeItem("HpPotion");
    Item ring = MakeItem("Ring", false, 1);
    Engine::GameObject* handlerObject = nullptr;
    InventoryHandler* handler = nullptr;
    std::vector<std::unique_ptr<Inventory>> owned;
    std::vector<const InventoryHandler::EventArgs*> changes;
    std::vector<InventoryHandler::AddItemEventArgs> adds;
    std::vector<InventoryHandler::RemoveItemEventArgs> removes;
    std::vector<InventoryHandler::SwapItemsEventArgs> swaps;
    std::vector<InventoryHandler::SwapItemsTrhuInvEventArgs> thruSwaps;
    std::vector<std::string> log;
    int sink = 0;
};

}  // namespace Stowline::Testing
