/*
 * Maps a hero class to the spawn point's table of that name; Adventurer and values outside the
 * enum share the fallback.
 */
#include "castle/HeroClass.h"

#include "heroes/ClassParams.h"
#include "heroes/SpawnPoint.h"

ClassParams* ParamsOf(HeroClass heroClass) {
    switch (heroClass) {
        case HeroClass::Warrior:
            return SpawnPoint::GetParams("Warrior").get();
        case HeroClass::Archer:
            return SpawnPoint::GetParams("Archer").get();
        case HeroClass::Adventurer:
            break;
    }
    return SpawnPoint::GetParams("Adventurer").get();
}
