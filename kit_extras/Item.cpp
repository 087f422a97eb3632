/*
 * Turns an item into text: 2 of at most 10 reads "Item: T/a [2/10]".
 */
#include "kit_extras/Item.h"

#include "platform/text/CompositeFormat.h"

namespace WickerTools::Wicker {

std::string Item::ToString() const {
    return Engine::CompositeFormat::Format("Item: {0}/{1} [{2}/{3}]", type, id, amount, max);
}

}  // namespace WickerTools::Wicker
