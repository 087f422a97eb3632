/*
 * Chooses the cell scale, horizontal spacing and column count from the number of children, then
 * applies them. Without a grid only the scale is applied.
 */
#include "shell/ui/AlignmentGridCells.h"

#include "platform/core/GameObject.h"

void AlignmentGridCells::Alignment() {
    Engine::GridLayoutGroup* grid = _gridLayout.Get();
    const int n = transform().childCount();
    if (n <= 0 || n >= 7) return;
    float scale = 1;
    int columns = 4;
    float spacingX = grid ? grid->spacing.x : 0;
    switch (n) {
        case 1:
            scale = 1.45f;
            break;
        case 2:
        case 3:
            scale = 1.25f, spacingX = 25;
            break;
        case 4:
            scale = 1, spacingX = 8.2f;
            break;
        // Only 5 and 6 get here, because the guard above returns for the rest; with three columns,
        // six cells fill two rows.
        default:
            scale = 0.95f, spacingX = 3.5f, columns = 3;
            break;
    }
    for (int i = 0; i < n; ++i) {
        transform().GetChild(i)->SetLocalScale({scale, scale, 0});
        if (grid) {
            grid->spacing.x = spacingX;
            grid->constraintCount = columns;
        }
    }
}
