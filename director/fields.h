#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "director/game_director.h"

namespace mansion {

enum class FieldKind {
    Int,
    String,
    IntArray,
    StringArray,
    Colour,
    Object,
    Picture,
    Button,
    Label,
    Clip,
    Source,
    Anim,
    AdUtil,
};

const char* fieldKindName(FieldKind kind);

using FieldMember = std::variant<int32_t GameDirector::*, std::string GameDirector::*, IntArray GameDirector::*,
                                 StringArray GameDirector::*, Colour GameDirector::*, SceneObject * GameDirector::*,
                                 Picture * GameDirector::*, Button * GameDirector::*, TextLabel * GameDirector::*,
                                 SoundClip * GameDirector::*, AudioSource * GameDirector::*,
                                 Animation * GameDirector::*, AdUtility * GameDirector::*>;

struct FieldInfo {
    std::string_view name;
    FieldKind kind;
    FieldMember member;
    int length;  // arrays: the entries the game's code uses, made at creation; 0 otherwise
    // Speech lines read a cell past their end as "", so a shorter one from the scene is whole.
    bool readsPastEnd = false;
    // Private fields (colours, sound players, animation components, ad utilities) never take scene values.
    bool fromScene() const;
    bool isReference() const { return kind >= FieldKind::Object; }
};

// Every field in declaration order.
std::span<const FieldInfo> allFields();
const FieldInfo* findField(std::string_view name);

// The fields of one kind, in declaration order (the sound players in the order the start routine
// binds them).
std::vector<const FieldInfo*> fieldsOf(FieldKind kind);

// The object field whose animation component an animation field binds (`ATBK000` from `TBK000`);
// null for the animation fields that have none.
const FieldInfo* animatedObjectOf(const FieldInfo& anim);

// A plain field or one array entry named "item22[5]".
struct FieldPath {
    const FieldInfo* field = nullptr;
    std::optional<size_t> index;
};
std::optional<FieldPath> parseFieldPath(std::string_view text);

// The value as the host prints it: integers in decimal, strings as they are, references by the
// name of what they refer to ("none" when unset), colours as r,g,b,a.
// nullopt when the name is unknown or the index is out of range.
std::optional<std::string> fieldText(const GameDirector& d, std::string_view path);

// A colour as the host prints it: r,g,b,a.
std::string colourText(const Colour& c);

// An integer field or integer-array entry, for the saved keys.
int32_t* intSlot(GameDirector& d, std::string_view path);

}  // namespace mansion
