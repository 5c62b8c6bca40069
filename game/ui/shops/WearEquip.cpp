/*
 * Shows at most one model, hiding all of them before the saved number is read.
 */
#include "game/ui/shops/WearEquip.h"

#include "engine/core/Engine.h"
#include "game/progress/SavedKeys.h"

void WearEquip::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("wears", wears);
}

void WearEquip::Init() {
    for (const auto& wear : wears)
        if (wear) wear->SetActive(false);
    const int worn = engine().settings().GetInt(std::string(SavedKey::CurrentWearNum), -1);
    // With two models, a saved 3 is in range but fails the size test.
    if (worn >= 0 && worn <= 3 && worn < static_cast<int>(wears.size()) && wears[worn])
        wears[worn]->SetActive(true);
}
