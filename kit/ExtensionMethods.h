#pragma once

#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {
class Camera;
class Collider2D;
class Image;
}  // namespace Engine

namespace WickerTools {

// The kit's small free functions on collections, texts, numbers, vectors and
// transforms. "Missing" collections are null pointers; a result of "nothing"
// is an empty optional or a null pointer. The record operations are templates
// over the kit-extras records (anything with the fields they read), so this
// file does not depend on that library.
class ExtensionMethods {
public:
    // ---- collections --------------------------------------------------------

    // The element at Index, or T's default when the collection is missing or Index is out of range.
    template <class C>
    static typename C::value_type GetSafe(const C* SomeList, int Index) {
        if (!SomeList || Index < 0 || static_cast<size_t>(Index) >= SomeList->size()) return {};
        return (*SomeList)[static_cast<size_t>(Index)];
    }
    template <class C>
    static typename C::value_type GetSafe(const C& SomeList, int Index) {
        return GetSafe(&SomeList, Index);
    }

    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* SomeList) {
        return !SomeList || SomeList->empty();
    }

    // A uniformly random element (in enumeration order for sets); T's default when missing or empty.
    template <class C>
    static typename C::value_type Random(const C* ChooseFrom) {
        if (!ChooseFrom || ChooseFrom->empty()) return {};
        auto it = ChooseFrom->begin();
        std::advance(it, Engine::Random::Range(0, static_cast<int>(ChooseFrom->size())));
        return *it;
    }
    template <class C>
    static typename C::value_type Random(const C& ChooseFrom) {
        return Random(&ChooseFrom);
    }

    // In place: for n from the count down to 2, swap elements n-1 and a random j in 0..n-1.
    template <class T>
    static void Shuffle(std::vector<T>* a_list) {
        if (!a_list || a_list->size() < 2) return;
        for (int n = static_cast<int>(a_list->size()); n > 1; --n) {
            const int j = Engine::Random::Range(0, n);
            std::swap((*a_list)[static_cast<size_t>(n - 1)], (*a_list)[static_cast<size_t>(j)]);
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>& a_list) {
        Shuffle(&a_list);
    }

    // A new list of copies made by T's copy constructor; shared elements get
    // new objects (a missing element stays missing). Nothing for a missing list.
    template <class T>
    static std::optional<std::vector<T>> CopyList(const std::vector<T>* a_src) {
        if (!a_src) return std::nullopt;
        std::vector<T> out;
        out.reserve(a_src->size());
        for (const T& item : *a_src) {
            if constexpr (IsShared<T>::value)
                out.push_back(item ? std::make_shared<typename T::element_type>(*item) : nullptr);
            else
                out.push_back(T(item));
        }
        return out;
    }
    template <class T>
    static std::optional<std::vector<T>> CopyListSimple(const std::vector<T>* a_src) {
        if (!a_src) return std::nullopt;
        return *a_src;
    }

    // Amount distinct numbers from Min..Max-1 in random order; empty when
    // Min >= Max, Amount <= 0 or Amount > Max - Min; all of them in ascending
    // order when Amount = Max - Min.
    static std::vector<int> RndNums(int Min, int Max, int Amount);

    // The text without line feeds, carriage returns and blanks, split at the
    // delimiter with empty pieces skipped; nothing for an empty text.
    static std::optional<std::vector<std::string>> AsList(std::string_view a_string, char a_delimiter);

    // ---- kit-extras records --------------------------------------------------

    // Both given, I1's type and I2's id not empty, and types and ids equal.
    template <class TItem>
    static bool TypeUIDEqual(const TItem* I1, const TItem* I2) {
        return I1 && I2 && !I1->type.empty() && !I2->id.empty() && I1->type == I2->type && I1->id == I2->id;
    }
    template <class TItem>
    static const TItem* GetFirstWithTypeUID(const std::vector<TItem>* List, const TItem* Other) {
        if (!List || !Other) return nullptr;
        for (const TItem& item : *List)
            if (TypeUIDEqual(&item, Other)) return &item;
        return nullptr;
    }
    template <class TLootBox>
    static bool IsEmpty(const TLootBox* LB) {
        return !LB || LB->id.empty();
    }
    // "a|b|c" (decimal commas allowed) to a record with float fields a, b, c;
    // nothing for an empty text, fewer than three pieces or one that does not read.
    template <class TQuadratic>
    static std::optional<TQuadratic> AsQuadraticFunction(std::string_view a_values) {
        float a = 0, b = 0, c = 0;
        if (!ReadThreeFloats(a_values, a, b, c)) return std::nullopt;
        TQuadratic q{};
        q.a = a;
        q.b = b;
        q.c = c;
        return q;
    }

    // ---- texts and numbers -----------------------------------------------------

    static bool NotNulAndEmpty(const std::string* Str) { return Str && !Str->empty(); }
    static bool NotNulAndEmpty(std::string_view Str) { return !Str.empty(); }
    static std::string RemoveNewLinesAndSpaces(std::string_view InStr);
    // floor(Value * 100) as text, "%" appended when asked: 0.999 gives "99".
    static std::string ToPercent(float Value, bool bAddSymbol);
    static int RandomNear(int Value, int Delta);
    // Short text of a long decimal number: "1234" -> "1.23K", 70 digits and up -> "... o_O".
    static std::string GetBigNumWithPrefix(std::string_view BigNumString, bool UseSpace);

    // ---- vectors, transforms, camera -------------------------------------------

    // Counter-clockwise by Degrees.
    static Engine::Vector2 Rotate(Engine::Vector2 Vec, float Degrees);
    // Clockwise angle from +y in [0, 360): (1, 0) -> 90, (-1, 0) -> 270.
    static float Angle(Engine::Vector2 Vec);
    // A uniformly random point of the collider's bounding box (it may lie outside the shape).
    static Engine::Vector2 RandomPointInsideCollider(const Engine::Collider2D& a_collider);
    // InitialPos moved in x and y by a random point of the disc of Radius; z unchanged.
    static Engine::Vector3 NearInCircleRaidus(Engine::Vector3 InitialPos, float Radius);
    // The screen point lies strictly inside the screen grown by the offsets; false without a camera.
    static bool IsOnScreen(const Engine::Camera* Cam, Engine::Vector3 WolrdPos, float WidthOffset, float HeightOffset);
    // The main camera's viewport point minus 0.5, times the canvas size; zero without a main camera.
    static Engine::Vector2 WorldToCanvasCoords(Engine::Vector3 Pos, Engine::Vector2 CanvasSize);

    // The scene's main camera (Engine::Camera::main()); nullptr when there is none.
    static Engine::Camera* MainCamera();

    // First direct child named a_parentId; a_transform itself when none has that name.
    static Engine::Transform* GetTransformInChildByName(Engine::Transform* a_transform, std::string_view a_parentId);
    // Self when named a_name, else the first match of a depth-first search of the children.
    static Engine::Transform* FindTransformByName(Engine::Transform* a_transform, std::string_view a_name);
    template <class T>
    static T* FindTransformByNameAndGetComponent(Engine::Transform* a_transform, std::string_view a_name) {
        Engine::Transform* found = FindTransformByName(a_transform, a_name);
        return found ? found->gameObject().GetComponent<T>() : nullptr;
    }
    // A scale punch of (c, c, c) over a_dur seconds, one vibration, elasticity 1; nothing for a missing transform.
    static Engine::TweenPtr DODefaultPunchScale(Engine::Transform* InTransform, float a_punchScaleCoef, float a_dur);

    // Pictures are catalogue sprites named by their address; a load completes
    // a frame later and sets the sprite on the image when the image still
    // lives and the address is not empty. Nothing is held that needs releasing.
    static void LoadSpriteAsync(Engine::Image* I, std::string Address);
    static Engine::Routine LoadSprite(Engine::Ref<Engine::Image> I, std::string UID);

    // Pool-aware destroy: pooled objects go back to their pool, others are
    // released and destroyed; a missing or destroyed object is ignored.
    static void CustomDestroy(Engine::GameObject* GO);

private:
    template <class T>
    struct IsShared : std::false_type {};
    template <class T>
    struct IsShared<std::shared_ptr<T>> : std::true_type {};
    static bool ReadThreeFloats(std::string_view text, float& a, float& b, float& c);
};

}  // namespace WickerTools
