// GameStat: the shared queries, and the number text with units.
#include "game/model/GameStat.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "framework/Entity.h"
#include "game/hud/UpgradeButton.h"
#include "game/hud/UpgradeUI.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/Stage.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"

namespace {

// One decimal digit, '.' as separator; halves follow the exact binary value.
std::string FixedOneDecimal(float value) {
    // The float is widened exactly, so its stored value decides the rounding: 0.15f lies just
    // above 0.15 and gives "0.2", while 0.35f lies just below and gives "0.3".
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// A float's general text: the shortest digits that read back as the same float, written
// out in full up to nine integer digits and as d.dddE+XX beyond (or below 1E-04).
std::string GeneralText(float value) {
    // Scientific form without a precision gives the shortest digits that read back the same; the
    // rest of the function only moves the point.
    char buffer[64];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc()) return "0";
    std::string scientific(buffer, end);
    // These texts have no exponent to split off, so they must leave before the search for 'e'.
    if (scientific == "inf" || scientific == "-inf" || scientific == "nan" || scientific == "-nan")
        return scientific;

    // scientific is [-]d[.ddd]e±XX
    const bool negative = scientific[0] == '-';
    const std::size_t e = scientific.find('e');
    std::string mantissa = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    // atoi reads the sign as well: "+03" gives 3 and "-05" gives -5.
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits.push_back(c);
    if (digits == "0") return negative ? "-0" : "0";

    // For 1234.5 the text is 1.2345e+03, so digits is "12345", exponent is 3 and point is 4.
    const int point = exponent + 1;  // digits before the decimal point
    const int count = static_cast<int>(digits.size());
    std::string out = negative ? "-" : "";
    // 1e9 has point 10 and becomes "1E+09". 0.0001 has point -3 and is still written out, while
    // 0.00001 has point -4 and becomes "1E-05".
    if (point > 9 || point < -3) {
        out += digits[0];
        if (count > 1) out += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + exp;
    }
    // A point of -3 puts three zeros before the digits, which gives "0.0001".
    if (point <= 0) return out + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    // Zeros fill the integer places that the shortest digits leave open: 1.5e+03 has digits "15"
    // and point 4, so two zeros make "1500".
    if (point >= count)
        return out + digits + std::string(static_cast<std::size_t>(point - count), '0');
    return out + digits.substr(0, static_cast<std::size_t>(point)) + "." +
           digits.substr(static_cast<std::size_t>(point));
}

}  // namespace

// Without a merge area or its transform the origin is returned, so callers get a usable position
// either way.
glm::vec3 GameStat::GetMiddlePositionOnMergeSpot() const {
    if (!mergeAreaEntity || !mergeAreaEntity->transform) return glm::vec3(0.0f);
    return mergeAreaEntity->transform->Position() * xz;
}

// Draws within half the collider's size on each side of the middle: bounds of 4 by 6 give x within
// 2 and z within 3. The height is set to 0. Without a collider the size is zero and the middle is
// the result.
glm::vec3 GameStat::GetRandomPositionOnMergeSpot() const {
    const glm::vec3 middle = GetMiddlePositionOnMergeSpot();
    const glm::vec3 size =
        mergeAreaCollider ? mergeAreaCollider->WorldBounds().size : glm::vec3(0.0f);
    const float rx = Random::Range(-size.x / 2.0f, size.x / 2.0f);
    const float rz = Random::Range(-size.z / 2.0f, size.z / 2.0f);
    return glm::vec3(middle.x + rx, 0.0f, middle.z + rz);
}

// Returns the first occupant in place order whose type is the same object and who is not in the
// Effect state. The character himself is not excluded, so the caller has to check for that.
CharacterComponent* GameStat::GetSameTypeFishingCharacter(
    const CharacterComponent* character, const FishingSpotComponent* fishingSpot) const {
    if (!character || !fishingSpot) return nullptr;
    for (const CharacterFishingSpot& place : fishingSpot->characterFishingSpots) {
        CharacterComponent* occupant = place.fishingCharacter;
        if (!occupant) continue;
        if (occupant->characterType == character->characterType &&
            occupant->currentState != CharacterState::Effect)
            return occupant;
    }
    return nullptr;
}

// Returns the lowest place that is empty or already his, or -1 when there is none. With places
// empty and himself, the result is 0 and not his own 1.
int GameStat::GetFishingSpotFreeIndex(const FishingSpotComponent* fishingSpot,
                                      const CharacterComponent* character) const {
    if (!fishingSpot) return -1;
    const auto& places = fishingSpot->characterFishingSpots;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const CharacterComponent* occupant = places[i].fishingCharacter;
        if (!occupant || occupant == character) return static_cast<int>(i);
    }
    return -1;
}

// A missing spot or a spot without a stage is not closed; only a stage that exists and is inactive
// closes it.
bool GameStat::IsFishingSpotClosed(const FishingSpotComponent* fishingSpot) {
    return fishingSpot && fishingSpot->existStage && !fishingSpot->existStage->isActive;
}

int GameStat::GetFishingSpotExistIndex(const CharacterComponent* character,
                                       const FishingSpotComponent* fishingSpot) const {
    // No character holds no place; matching a free place here would be wrong.
    if (!character || !fishingSpot) return -1;
    const auto& places = fishingSpot->characterFishingSpots;
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i].fishingCharacter == character) return static_cast<int>(i);
    return -1;
}

int GameStat::GetFishingHumanNumbers(const FishingSpotComponent* fishingSpot) const {
    if (!fishingSpot) return 0;
    int count = 0;
    for (const CharacterFishingSpot& place : fishingSpot->characterFishingSpots)
        if (place.fishingCharacter) ++count;
    return count;
}

// The first entry for the kind wins. Null can mean no entry or an entry without an asset, so
// callers must check the result.
FishData* GameStat::GetFishDataPerFishType(FishType fishType) const {
    for (const FishDataPerFishType& entry : fishDatas)
        if (entry.fishType == fishType) return entry.fishData;
    return nullptr;
}

FishType GameStat::GetRandomFishTypeWithStage(const Stage* stage) const {
    if (!stage || stage->stageFishDatas.empty()) return NoFishType;
    const int count = static_cast<int>(stage->stageFishDatas.size());
    // The int range must leave out count, as that index would be past the end: three entries allow
    // 0, 1 and 2. A kind listed twice holds two of the indexes.
    return stage->stageFishDatas[static_cast<std::size_t>(Random::Range(0, count))].fishType;
}

glm::vec3 GameStat::GetRandomShadowPosition(const Stage* stage) const {
    if (!stage) return glm::vec3(0.0f);
    const glm::vec3 centre =
        stage->pivotTransform ? stage->pivotTransform->Position() : glm::vec3(0.0f);
    // Width and length reach to both sides of the pivot, so a width of 5 spans 10 units. The
    // height is the pivot's own.
    const float rx = Random::Range(-stage->width, stage->width);
    const float rz = Random::Range(-stage->length, stage->length);
    return glm::vec3(centre.x + rx, centre.y, centre.z + rz);
}

// Divides value in place by 1000 while the quotient is at least 1 and returns the number of
// divisions. With three units, 1234567 becomes about 1.23 and k is 2. A negative value has a
// quotient below 1 and stays whole. k stops at one less than the number of units, so numberUnits[k
// - 1] is in range for any k above 0.
int GameStat::UnitIndex(float& value) const {
    const int units = static_cast<int>(numberUnits.size());
    int k = 0;
    if (units - 1 >= 1) {
        while (k < units - 1) {
            const float quotient = value / 1000.0f;
            if (quotient < 1.0f) break;
            value = quotient;
            ++k;
        }
    }
    return k;
}

// Below the first unit an int is shown without a decimal: 950 gives "950", and 1500 gives "1.5"
// followed by numberUnits[0]. The text is built in the shared member sb, so calls on one GameStat
// must not overlap.
std::string GameStat::ConvertNumberTextUnit(int number) {
    sb.clear();
    float value = static_cast<float>(number);
    const int k = UnitIndex(value);
    if (k == 0) return GeneralText(value);
    sb += FixedOneDecimal(value);
    sb += numberUnits[static_cast<std::size_t>(k - 1)];
    return sb;
}

// Unlike the int form, a small value keeps its decimal: 950 gives "950.0".
std::string GameStat::ConvertNumberTextUnit(float number) {
    sb.clear();
    float value = number;
    const int k = UnitIndex(value);
    if (k == 0) return FixedOneDecimal(value);
    sb += FixedOneDecimal(value);
    sb += numberUnits[static_cast<std::size_t>(k - 1)];
    return sb;
}

// Returns the first button of the type, skipping empty entries, and null when there is no upgrade
// UI or no match.
UpgradeButton* GameStat::GetUpgradeButton(UpgradeType upgradeType) const {
    if (!upgradeUI) return nullptr;
    for (UpgradeButton* button : upgradeUI->upgradeButtons)
        if (button && button->upgradeType == upgradeType) return button;
    return nullptr;
}
