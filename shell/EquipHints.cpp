#include "shell/EquipHints.h"

EquipHints& EquipHints::Hooks() {
    static EquipHints hooks;
    return hooks;
}
