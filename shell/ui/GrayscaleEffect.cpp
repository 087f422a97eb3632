/*
 * Writes the grey amount into a material that is made for this graphic on first use.
 */
#include "shell/ui/GrayscaleEffect.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Material.h"

#include <memory>

void GrayscaleEffect::Apply(float amount) {
    auto* graphic = GetComponent<Engine::Graphic>();
    if (!graphic) return;
    if (!own_) {
        if (amount == 0 && !graphic->HasMaterial()) return;  // never greyed: nothing to undo
        // Copying keeps the settings of the material in place. own_ stays true after switching
        // off, so later toggles only change the number.
        graphic->SetMaterial(graphic->HasMaterial() ? std::make_shared<Engine::Material>(*graphic->material())
                                                    : Engine::Material::Create());
        own_ = true;
    }
    graphic->material()->SetFloat("_GrayscaleAmount", amount);
}
