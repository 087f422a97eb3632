/*
 * Turns a percentage into the badge's visibility and text.
 */
#include "meta/HDiscount.h"

#include "platform/core/GameObject.h"
#include "platform/text/CompositeFormat.h"

void HDiscount::Set(int discount) {
    if (discount <= 0) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    Engine::TextLabel* sale = _sale.Get();
    if (!sale) return;
    // For 30 this gives "30%" with the percent sign pulled closer; a "-" prefix gives "- 30%" in
    // the TOP style and "-30%" otherwise.
    if (_prefix.empty())
        sale->SetText(Engine::CompositeFormat::Format("{0}<space=-0.15em>%", discount));
    else if (_type == DiscountType::TOP)
        sale->SetText(Engine::CompositeFormat::Format("<color=#FAD602>{0}</color> {1}%", _prefix, discount));
    else
        sale->SetText(Engine::CompositeFormat::Format("{0}{1}%", _prefix, discount));
}
