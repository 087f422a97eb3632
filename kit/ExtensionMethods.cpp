/*
 * Collects stateless helpers for game code: random picks, text splitting and number formatting, 2D
 * geometry, screen and canvas positions, transform lookup, sprite loading and object removal. Most
 * work only on their arguments, while the random ones draw from the engine's generator and the
 * canvas one uses the main camera. Bad input mostly gives an empty, null or false result. Sprite
 * loading is the one task that can run on after its call, as a coroutine on the image.
 */
#include "kit/ExtensionMethods.h"

#include "kit/PoolExtensionMethods.h"
#include "kit/PoolObject.h"
#include "platform/anim/Tweens.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_set>

namespace WickerTools {
namespace {

// Tabs are not in this set, though Trim removes them at the ends.
bool IsStripped(char c) { return c == '\n' || c == '\r' || c == ' '; }

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// An invariant decimal number with optional sign and exponent, nothing else.
bool ParseInvariantFloat(std::string piece, float& out) {
    // Accepts a decimal comma, so "1,5" reads as 1.5.
    std::replace(piece.begin(), piece.end(), ',', '.');
    std::string_view text = Trim(piece);
    // std::from_chars does not take a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Asking for a digit or point at the end turns away "inf" and "nan", which std::from_chars
    // would read as numbers.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.back())) || text.back() == '.')) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Distinct numbers from Min up to but not including Max. The result is empty when the range is
// empty or holds fewer than Amount numbers.
std::vector<int> ExtensionMethods::RndNums(int Min, int Max, int Amount) {
    std::vector<int> result;
    if (Min >= Max || Amount <= 0) return result;
    // Widened first, since Max - Min can overflow an int.
    const long long range = static_cast<long long>(Max) - Min;
    if (Amount > range) return result;
    if (range > 2LL * Amount) {
        // A wide range: draw until Amount distinct numbers came up (fewer than
        // two draws per number on average), without a list of the whole range.
        std::unordered_set<int> seen;
        result.reserve(static_cast<size_t>(Amount));
        while (result.size() < static_cast<size_t>(Amount)) {
            const int n = Engine::Random::Range(Min, Max);
            if (seen.insert(n).second) result.push_back(n);
        }
        return result;
    }
    std::vector<int> all(static_cast<size_t>(range));
    std::iota(all.begin(), all.end(), Min);
    // All numbers are wanted, so the list goes back in ascending order without a draw.
    if (Amount == range) return all;
    // Partial Fisher-Yates: the first Amount slots end up a uniform random pick.
    for (int i = 0; i < Amount; ++i) {
        // Drawing from i upward leaves the slots already picked alone; j may equal i, which keeps
        // the number in place.
        const int j = Engine::Random::Range(i, static_cast<int>(range));
        std::swap(all[static_cast<size_t>(i)], all[static_cast<size_t>(j)]);
    }
    all.resize(static_cast<size_t>(Amount));
    return all;
}

// Only empty text gives nothing; text of delimiters alone gives an empty list. Spaces and line
// breaks vanish inside pieces too, so "a b,,c" split at ',' gives "ab" and "c". They are dropped
// before the delimiter test, so a space never works as a delimiter.
std::optional<std::vector<std::string>> ExtensionMethods::AsList(std::string_view a_string, char a_delimiter) {
    if (a_string.empty()) return std::nullopt;
    std::vector<std::string> pieces;
    std::string current;
    for (char c : a_string) {
        if (IsStripped(c)) continue;
        if (c == a_delimiter) {
            if (!current.empty()) pieces.push_back(std::move(current));
            // A moved-from string has unspecified content, so it is cleared before it is used
            // again.
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) pieces.push_back(std::move(current));
    return pieces;
}

bool ExtensionMethods::ReadThreeFloats(std::string_view text, float& a, float& b, float& c) {
    if (text.empty()) return false;
    std::vector<std::string> pieces;
    size_t start = 0;
    while (pieces.size() < 3) {
        const size_t bar = text.find('|', start);
        // The third piece also ends at a bar, so "1|2|3|4" yields 1, 2 and 3.
        pieces.emplace_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    // Stops at the first bad piece, so a or b may already be overwritten when false comes back.
    return pieces.size() == 3 && ParseInvariantFloat(pieces[0], a) && ParseInvariantFloat(pieces[1], b) &&
           ParseInvariantFloat(pieces[2], c);
}

std::string ExtensionMethods::RemoveNewLinesAndSpaces(std::string_view InStr) {
    std::string out;
    out.reserve(InStr.size());
    for (char c : InStr)
        if (!IsStripped(c)) out.push_back(c);
    return out;
}

// Rounds down, not to nearest: 0.999 gives "99%", and a small negative value gives "-1%".
std::string ExtensionMethods::ToPercent(float Value, bool bAddSymbol) {
    // An integer percentage: NaN reads 0, values beyond the 32-bit range its ends.
    const double floored = std::floor(static_cast<double>(Value * 100.0f));
    // NaN fails both comparisons below and is kept from the cast, which would be undefined for it,
    // so this 0 remains.
    int percent = 0;
    if (floored >= static_cast<double>(std::numeric_limits<int>::max()))
        percent = std::numeric_limits<int>::max();
    else if (floored <= static_cast<double>(std::numeric_limits<int>::min()))
        percent = std::numeric_limits<int>::min();
    else if (!std::isnan(floored))
        percent = static_cast<int>(floored);
    std::string text = std::to_string(percent);
    if (bAddSymbol) text += "%";
    return text;
}

int ExtensionMethods::RandomNear(int Value, int Delta) {
    int lo = Value - Delta;
    // The floors of 1 for lo and 2 for hi keep small values positive: Value 1 with Delta 1 draws
    // from 1 up to but not including 2.
    if (lo < 2) lo = 1;
    int hi = Value + Delta;
    if (hi < 3) hi = 2;
    return Engine::Random::Range(lo, hi);
}

// Works on the digits as text, so the number may be longer than any integer type holds. Digits are
// cut, not rounded: "1234" gives "1.23K", "12345" gives "12.3K" and "123456" gives "123.4K".
std::string ExtensionMethods::GetBigNumWithPrefix(std::string_view BigNumString, bool UseSpace) {
    if (BigNumString.empty()) return "-1";
    const size_t L = BigNumString.size();
    const size_t headLength = L % 3 == 0 ? 3 : L % 3;
    std::string out(BigNumString.substr(0, headLength));
    if (L >= 4) out += "." + std::string(BigNumString.substr(headLength, L == 4 ? 2 : 1));
    size_t k = L / 3;
    // A full group of three belongs to the head, so six digits count one thousand step, not two.
    if (L % 3 == 0) k -= 1;
    if (UseSpace) out += " ";
    static constexpr const char* kSuffixes[] = {"", "K", "M", "B", "T"};
    if (k < 5) {
        out += kSuffixes[k];
    } else if (k <= 22) {
        // Past "T" the second letter counts on from 'A': 16 digits give k = 5 and "AA", 69 digits
        // give k = 22 and "AR".
        out += 'A';
        out += static_cast<char>('A' + (k - 5));
    } else {
        out += " o_O";
    }
    return out;
}

// Turns counterclockwise for positive degrees with y up: (1, 0) by 90 becomes (0, 1).
Engine::Vector2 ExtensionMethods::Rotate(Engine::Vector2 Vec, float Degrees) {
    const float a = Degrees * 0.017453292f;
    const float c = std::cos(a), s = std::sin(a);
    return {Vec.x * c - Vec.y * s, Vec.x * s + Vec.y * c};
}

float ExtensionMethods::Angle(Engine::Vector2 Vec) {
    // x and y are swapped on purpose of the measure: zero points along +y and angles grow
    // clockwise, so (1, 0) is 90 and (-1, 0) is -90, lifted to 270 below.
    float degrees = std::atan2(Vec.x, Vec.y) * 57.29578f;
    if (Vec.x < 0) degrees += 360.f;
    return degrees;
}

// Draws x and y separately within the bounds rectangle; the collider's own shape is not consulted.
Engine::Vector2 ExtensionMethods::RandomPointInsideCollider(const Engine::Collider2D& a_collider) {
    const Engine::Rect b = a_collider.bounds();
    return {Engine::Random::Range(b.x, b.x + b.w), Engine::Random::Range(b.y, b.y + b.h)};
}

Engine::Vector3 ExtensionMethods::NearInCircleRaidus(Engine::Vector3 InitialPos, float Radius) {
    // The area of a disc grows with the square of its radius, so the square root spreads points
    // evenly; without it they would crowd the centre. A draw of 0.25 lands at half the radius.
    const float r = std::sqrt(Engine::Random::Value());
    const float theta = Engine::Random::Value() * 6.2831853f;
    return {InitialPos.x + r * std::cos(theta) * Radius, InitialPos.y + r * std::sin(theta) * Radius, InitialPos.z};
}

// The offsets widen the screen on both sides: at 800 pixels and an offset of 50, x must lie
// strictly between -50 and 850.
bool ExtensionMethods::IsOnScreen(const Engine::Camera* Cam, Engine::Vector3 WolrdPos, float WidthOffset,
                                  float HeightOffset) {
    if (!Cam) return false;
    const Engine::PointF p = Cam->WorldToScreen({WolrdPos.x, WolrdPos.y});
    return p.x > -WidthOffset && p.x < static_cast<float>(Cam->pixelWidth()) + WidthOffset && p.y > -HeightOffset &&
           p.y < static_cast<float>(Cam->pixelHeight()) + HeightOffset;
}

Engine::Vector2 ExtensionMethods::WorldToCanvasCoords(Engine::Vector3 Pos, Engine::Vector2 CanvasSize) {
    const Engine::Camera* cam = MainCamera();
    if (!cam) return {};
    const Engine::PointF v = cam->WorldToViewport({Pos.x, Pos.y});
    // The viewport runs from 0 to 1, while the result is measured from the canvas centre: 0.75 on
    // a canvas 1000 wide gives 250.
    return {(v.x - 0.5f) * CanvasSize.x, (v.y - 0.5f) * CanvasSize.y};
}

Engine::Camera* ExtensionMethods::MainCamera() { return Engine::Camera::main(); }

// Looks at direct children only and falls back to a_transform itself when none matches, so a
// non-null result does not prove a match.
Engine::Transform* ExtensionMethods::GetTransformInChildByName(Engine::Transform* a_transform,
                                                               std::string_view a_parentId) {
    if (!a_transform) return nullptr;
    for (const auto& child : a_transform->Children())
        if (child->Name() == a_parentId) return &child->transform();
    return a_transform;
}

// Searches depth first, starting with a_transform itself, and returns null when nothing matches.
Engine::Transform* ExtensionMethods::FindTransformByName(Engine::Transform* a_transform, std::string_view a_name) {
    if (a_name.empty() || !a_transform) return nullptr;
    if (a_transform->gameObject().Name() == a_name) return a_transform;
    for (const auto& child : a_transform->Children())
        if (Engine::Transform* found = FindTransformByName(&child->transform(), a_name)) return found;
    return nullptr;
}

Engine::TweenPtr ExtensionMethods::DODefaultPunchScale(Engine::Transform* InTransform, float a_punchScaleCoef,
                                                       float a_dur) {
    if (!InTransform) return nullptr;
    const float c = a_punchScaleCoef;
    return Engine::Tweens::PunchScale(*InTransform, {c, c, c}, a_dur, 1, 1);
}

void ExtensionMethods::LoadSpriteAsync(Engine::Image* I, std::string Address) {
    if (!Engine::IsLive(I)) return;
    if (I->isActiveAndEnabled())
        I->StartCoroutine(LoadSprite(I, std::move(Address)));
    else if (!Address.empty())
        I->SetSprite(std::move(Address));  // no frames run for it: the load ends at once
}

// The image is held by Ref because it may be destroyed during the wait, and the text by value
// because the caller's string may be gone when the coroutine resumes.
Engine::Routine ExtensionMethods::LoadSprite(Engine::Ref<Engine::Image> I, std::string UID) {
    co_await Engine::NextFrame{};
    if (Engine::Image* image = I.Get(); image && !UID.empty()) image->SetSprite(std::move(UID));
}

// Only an object with both a non-negative pool id and a pool tag goes to PoolDestroy; one without
// a PoolObject, or with either unset, takes the ADestroy path.
void ExtensionMethods::CustomDestroy(Engine::GameObject* GO) {
    if (!Engine::IsLive(GO)) return;
    const PoolObject* pooled = GO->GetComponent<PoolObject>();
    if (pooled && pooled->poolId >= 0 && !pooled->poolTag.empty())
        PoolExtensionMethods::PoolDestroy(GO);
    else
        PoolExtensionMethods::ADestroy(GO);
}

}  // namespace WickerTools
