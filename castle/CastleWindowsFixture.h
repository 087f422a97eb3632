/*
 * Test support that assembles a running castle scene once, in the constructor. A test then opens a
 * window through the host, lets frames pass, taps buttons and reads the labels or the save back.
 * The helpers work on live scene objects and hand out borrowed pointers, so a result may be null
 * and should be checked.
 */
#pragma once

#include "battle/UnitInfo.h"
#include "castle/CastleTestScene.h"
#include "castle/CastleWindows.h"
#include "castle/CoinsController.h"
#include "castle/RebuildView.h"
#include "castle/ShowDamage.h"
#include "platform/di/SceneContext.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/ui/HButton.h"
#include "shell/ui/UIHandler.h"

#include <memory>
#include <string>

// The castle windows over the authored building tables: a window host with
// the castle's templates, the scene's coin wallet in a container, and the
// castle model started.
class CastleWindowsFixture : public CastleTestScene {
protected:
    CastleWindowsFixture() {
        AuthoredTables();
        RegisterCastleWindows(rt);
        rt.RegisterTemplate("BuildEffect", [](Engine::GameObject&) {});
        Engine::GameObject* contextObject = Engine::GameObject::Create("SceneContext");
        // Kept inactive until the installer is added, so that the wallet binding is in place when
        // SetActive(true) wakes the context.
        contextObject->SetActive(false);
        auto* context = contextObject->AddComponent<Engine::SceneContext>();
        context->AddInstaller([](Engine::DiContainer& c) { c.Bind<CoinsController>().AsSingle(); });
        contextObject->SetActive(true);
        Engine::GameObject* ui = Engine::GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        host = ui->AddComponent<UIHandler>();
        AddCastleWindows(*host);
        Engine::GameObject::Create("ShowDamage")->AddComponent<ShowDamage>();
    }

    // Runs one frame before searching, so the new window gets a first update. The search goes by
    // type and not by the window just created: with two of type T in the scene, either may come
    // back.
    template <class T>
    T* Open(const std::string& window, ObjectArray args) {
        host->CreateWindowNamed(window, std::make_shared<ObjectArray>(std::move(args)));
        Frame();
        return rt.FindObjectOfType<T>();
    }
    template <class T>
    T* Find() {
        return rt.FindObjectOfType<T>();
    }
    // A tap on a button that arrives whatever its state.
    static void Tap(Engine::Button* b) {
        // A fatal assertion returns from this helper only, so the calling test carries on after a
        // null button.
        ASSERT_NE(b, nullptr);
        b->onClick.Invoke();
    }
    static void Tap(HButton* b) {
        ASSERT_NE(b, nullptr);
        Tap(b->_button.Get());
    }
    // Counts 1/60 s for each frame: 0.5 runs about 30 frames, with float rounding deciding the
    // last one. Zero or less runs none.
    void Seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60) Frame();
    }
    const SavedSlot* SlotOf(const std::string& name) const {
        for (const SavedSlot& s : saver.savedSlots)
            if (s.name == name) return &s;
        return nullptr;
    }
    // A missing label reads the same as an empty one.
    static std::string Text(const Engine::Ref<Engine::TextLabel>& t) { return t ? t->text() : std::string(); }
    // A copper ruin on the map: a rock until rebuilt, its tap area's name plate.
    RebuildView* MakeCopperRuin(UnitInfo** plate = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create("Ruin");
        go->AddComponent<Engine::SpriteRenderer>()->sprite = "rock";
        auto* ruin = go->AddComponent<RebuildView>();
        ruin->_buildingId = "Copper";
        ruin->_rebuildedSprite = "buildings/Copper";
        Engine::GameObject* area = Engine::GameObject::Create("Area", &go->transform());
        auto* label = area->AddComponent<UnitInfo>();
        label->unitName = "Copper";
        ruin->_collider = area;
        // The scene object owns the label; the caller only borrows it.
        if (plate) *plate = label;
        return ruin;
    }

    // Set by the constructor and owned by the "UI" object; Open creates its windows through it.
    UIHandler* host = nullptr;
};
