#pragma once

class UIHandler;
class HPQuests;
namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

// The quests panel (a placed panel of the level interface; its quests from
// the table Quests, the chest's prizes from QuestChest), its row template
// "ItemQuest" and its HUD ticket under `tickets`.
namespace QuestsBuilder {
void RegisterTemplates(Engine::Runtime& runtime);
HPQuests* Build(Engine::GameObject& ui, UIHandler& host, Engine::GameObject& tickets);
}  // namespace QuestsBuilder
