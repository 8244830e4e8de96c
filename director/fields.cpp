/*
 * Builds a constant table of the director's catalogued fields and uses it to find, print and
 * change them by name. A text such as a plain name or a name with [3] goes through parseFieldPath
 * and findField to a table entry; fieldText then turns the value into text, and intSlot gives a
 * writable pointer to an integer. Both reach the value through the entry's pointer to member, so
 * the table holds no game state and serves any director passed in. The name index is built on
 * first use, and entries stay at fixed addresses for the whole run.
 */
#include "director/fields.h"

#include <charconv>
#include <cstdio>
#include <unordered_map>

namespace mansion {

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Int:
        return "integer";
    case FieldKind::String:
        return "string";
    case FieldKind::IntArray:
        return "integer array";
    case FieldKind::StringArray:
        return "string array";
    case FieldKind::Colour:
        return "colour";
    case FieldKind::Object:
        return "scene object";
    case FieldKind::Picture:
        return "picture";
    case FieldKind::Button:
        return "button";
    case FieldKind::Label:
        return "text label";
    case FieldKind::Clip:
        return "sound clip";
    case FieldKind::Source:
        return "audio source";
    case FieldKind::Anim:
        return "animation component";
    case FieldKind::AdUtil:
        return "ad utility";
    }
    // Reached only by a value that matches no case; the switch has no default, so a compiler can
    // warn when a new kind is left out.
    return "?";
}

// Defined by exclusion: a kind added to FieldKind counts as coming from the scene until it is
// listed here.
bool FieldInfo::fromScene() const {
    return kind != FieldKind::Colour && kind != FieldKind::Source && kind != FieldKind::Anim &&
           kind != FieldKind::AdUtil;
}

namespace {

// Constant data: nothing runs at start-up and the table compiles quickly.
constexpr FieldInfo kFields[] = {
#define GD_TEXT true
#define GD_CELLS(table) false
#define GD_FILL(text) false
#define GD_INT(n, d, saved) {#n, FieldKind::Int, &GameDirector::n, 0},
#define GD_STR(n, text) {#n, FieldKind::String, &GameDirector::n, 0},
#define GD_INTARR(n, len, saved) {#n, FieldKind::IntArray, &GameDirector::n, len},
#define GD_STRARR(n, len, cells) {#n, FieldKind::StringArray, &GameDirector::n, len, cells},
#define GD_COLOUR(n, alpha) {#n, FieldKind::Colour, &GameDirector::n, 0},
#define GD_OBJ(n) {#n, FieldKind::Object, &GameDirector::n, 0},
#define GD_PIC(n) {#n, FieldKind::Picture, &GameDirector::n, 0},
#define GD_BTN(n) {#n, FieldKind::Button, &GameDirector::n, 0},
#define GD_LABEL(n) {#n, FieldKind::Label, &GameDirector::n, 0},
#define GD_CLIP(n) {#n, FieldKind::Clip, &GameDirector::n, 0},
#define GD_SOURCE(n) {#n, FieldKind::Source, &GameDirector::n, 0},
#define GD_ANIM(n) {#n, FieldKind::Anim, &GameDirector::n, 0},
#define GD_ADUTIL(n) {#n, FieldKind::AdUtil, &GameDirector::n, 0},
#include "tables/fields.def"
#include "director/field_macros_undef.h"
#undef GD_TEXT
#undef GD_CELLS
#undef GD_FILL
};

}  // namespace

std::span<const FieldInfo> allFields() { return kFields; }

const FieldInfo* findField(std::string_view name) {
    // Built once, on the first call. The keys are views of the names in kFields, which outlive the
    // map, so no text is copied.
    static const auto index = [] {
        std::unordered_map<std::string_view, const FieldInfo*> m;
        for (const auto& f : allFields()) m.emplace(f.name, &f);
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

std::vector<const FieldInfo*> fieldsOf(FieldKind kind) {
    std::vector<const FieldInfo*> out;
    for (const FieldInfo& f : allFields())
        if (f.kind == kind) out.push_back(&f);
    return out;
}

// Relies on naming: an animation field is its object's name with one letter in front, so ATBK000
// leads to TBK000. Gives null when the rest of the name is no field or not a scene object.
const FieldInfo* animatedObjectOf(const FieldInfo& anim) {
    if (anim.kind != FieldKind::Anim) return nullptr;
    const FieldInfo* carrier = findField(anim.name.substr(1));
    return carrier && carrier->kind == FieldKind::Object ? carrier : nullptr;
}

std::optional<FieldPath> parseFieldPath(std::string_view text) {
    FieldPath path;
    auto open = text.find('[');
    if (open == std::string_view::npos) {
        path.field = findField(text);
        if (!path.field) return std::nullopt;
        return path;
    }
    // At least one character must stand between the brackets, and the closing bracket must end the
    // text.
    if (text.size() < open + 3 || text.back() != ']') return std::nullopt;
    // For "repGet[3]" open is 6 and the size 9, so this takes 9 - 6 - 2 = 1 character from
    // position 7: "3".
    auto digits = text.substr(open + 1, text.size() - open - 2);
    size_t index = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops at the first non-digit, so the end check rejects "3x"; a minus sign or a
    // number too large for size_t shows up in ec.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    path.field = findField(text.substr(0, open));
    // Only arrays accept an index. Its upper bound is not checked here because no director is at
    // hand; fieldText and intSlot compare it with the real size.
    if (!path.field || (path.field->kind != FieldKind::IntArray && path.field->kind != FieldKind::StringArray))
        return std::nullopt;
    path.index = index;
    return path;
}

// %g keeps six significant digits and drops trailing zeros, so half-transparent white reads
// 1,1,1,0.5.
std::string colourText(const Colour& c) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%g,%g,%g,%g", c.r, c.g, c.b, c.a);
    return buf;
}

namespace {

// The first branch that compiles for T wins, so the order matters: a type with its own name()
// never falls through to its owner's. Types with none of these report only that they are set.
template <class T>
std::string refName(T* item) {
    if (!item) return "none";
    if constexpr (requires { item->name(); })
        return item->name();
    else if constexpr (requires { item->owner(); })
        return item->owner().name();
    else if constexpr (requires { item->name; })
        return item->name;
    else if constexpr (requires { item->appId(); })
        return item->appId();
    else
        return "set";
}

}  // namespace

std::optional<std::string> fieldText(const GameDirector& d, std::string_view text) {
    auto path = parseFieldPath(text);
    if (!path) return std::nullopt;
    const FieldInfo& f = *path->field;
    // The lambda is instantiated for each member type the variant can hold, and if constexpr keeps
    // only the branch that fits, so each branch may use operations the other types lack.
    return std::visit(
        [&](auto member) -> std::optional<std::string> {
            const auto& value = d.*member;
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, int32_t>)
                return std::to_string(value);
            else if constexpr (std::is_same_v<V, std::string>)
                return value;
            else if constexpr (std::is_same_v<V, IntArray> || std::is_same_v<V, StringArray>) {
                // Without an index the whole array is printed, such as [0,1,0]; string cells are
                // put in quotes.
                if (!path->index) {
                    std::string out = "[";
                    for (size_t i = 0; i < value.size(); ++i) {
                        if (i) out += ",";
                        if constexpr (std::is_same_v<V, IntArray>)
                            out += std::to_string(value[i]);
                        else
                            out += "\"" + value[i] + "\"";
                    }
                    return out + "]";
                }
                // An index past the end gives no value, the same answer as an unknown name.
                if (*path->index >= value.size()) return std::nullopt;
                if constexpr (std::is_same_v<V, IntArray>)
                    return std::to_string(value[*path->index]);
                else
                    return value[*path->index];
            } else if constexpr (std::is_same_v<V, Colour>)
                return colourText(value);
            else
                return refName(value);
        },
        f.member);
}

// The pointer leads straight into the director, so writing through it changes the live field. A
// whole array, a non-integer field, a bad path or an index past the end gives null, which callers
// must check.
int32_t* intSlot(GameDirector& d, std::string_view text) {
    auto path = parseFieldPath(text);
    if (!path) return nullptr;
    // Kind and member pointer come from the same macro line in kFields, so this std::get matches
    // the type held and does not throw.
    if (path->field->kind == FieldKind::Int && !path->index)
        return &(d.*std::get<int32_t GameDirector::*>(path->field->member));
    if (path->field->kind == FieldKind::IntArray && path->index) {
        IntArray& a = d.*std::get<IntArray GameDirector::*>(path->field->member);
        return *path->index < a.size() ? &a[*path->index] : nullptr;
    }
    return nullptr;
}

}  // namespace mansion
