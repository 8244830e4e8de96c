#pragma once
#include <string>

namespace mansion {

struct Colour {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Colour kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Colour kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Pictures and sound clips are handles owned by the scene: compare the pointers, never the names.
struct Picture {
    std::string name;
};

struct SoundClip {
    std::string name;
};

// An unset picture is never "the same picture" as anything, not even another unset one.
inline bool samePicture(const Picture* a, const Picture* b) { return a != nullptr && a == b; }

}  // namespace mansion
