/*
 * Puts formatted lines into text labels; the list form also switches the labels on and off, while
 * the three-string form leaves their visibility alone.
 */
#include "castle/BuildingParamInfo.h"

#include "platform/core/GameObject.h"

void BuildingParamInfo::Init(const std::string& s1, const std::string& s2, const std::string& s3) {
    if (param1) param1->SetText(s1);
    if (param2) param2->SetText(s2);
    if (param3) param3->SetText(s3);
}

void BuildingParamInfo::Init(const std::vector<std::string>& lines) {
    // Hidden first, so a shorter list leaves no line of a longer earlier one on screen.
    for (const auto& slot : paramTexts)
        if (slot) slot->gameObject().SetActive(false);
    for (size_t i = 0; i < lines.size() && i < paramTexts.size(); ++i) {
        // Skipping does not shift the later lines: the third line stays in the third slot when the
        // second is empty.
        if (lines[i].empty() || !paramTexts[i]) continue;
        paramTexts[i]->SetText(lines[i]);
        paramTexts[i]->gameObject().SetActive(true);
    }
}
