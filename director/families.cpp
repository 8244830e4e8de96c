// Numbered field families.
#include <stdexcept>

#include "director/game_director.h"

namespace mansion {

// Returns the field itself, so callers can assign through it, as the reset in wRal does for 0 to
// 36. Record 0 is valid here although the records list starts at 1.
int32_t& GameDirector::recordField(int n) {
    int32_t* const records[37] = {
        &KIROpoiYOU0,  &KIROpoiYOU1,  &KIROpoiYOU2,  &KIROpoiYOU3,  &KIROpoiYOU4,  &KIROpoiYOU5,  &KIROpoiYOU6,
        &KIROpoiYOU7,  &KIROpoiYOU8,  &KIROpoiYOU9,  &KIROpoiYOU10, &KIROpoiYOU11, &KIROpoiYOU12, &KIROpoiYOU13,
        &KIROpoiYOU14, &KIROpoiYOU15, &KIROpoiYOU16, &KIROpoiYOU17, &KIROpoiYOU18, &KIROpoiYOU19, &KIROpoiYOU20,
        &KIROpoiYOU21, &KIROpoiYOU22, &KIROpoiYOU23, &KIROpoiYOU24, &KIROpoiYOU25, &KIROpoiYOU26, &KIROpoiYOU27,
        &KIROpoiYOU28, &KIROpoiYOU29, &KIROpoiYOU30, &KIROpoiYOU31, &KIROpoiYOU32, &KIROpoiYOU33, &KIROpoiYOU34,
        &KIROpoiYOU35, &KIROpoiYOU36,
    };
    // Checked before the array is indexed; a bad number throws instead of reaching a neighbouring
    // field.
    if (n < 0 || n > 36) throw std::out_of_range("record number");
    return *records[n];
}

// Pages count from 1, so page 1 is entry 0. The reference lets repKIire write the label that
// binderLayout later reads.
std::string& GameDirector::binderLabel(int k) {
    std::string* const labels[6] = {&repKI1, &repKI2, &repKI3, &repKI4, &repKI5, &repKI6};
    if (k < 1 || k > 6) throw std::out_of_range("binder page");
    return *labels[k - 1];
}

// Slots count from 0 to 6, unlike binder pages, so k is the index without an offset. The icon,
// frame and button lookups below use the same numbering and must keep it.
int32_t& GameDirector::slotCode(int k) {
    int32_t* const codes[7] = {&boxIN0, &boxIN1, &boxIN2, &boxIN3, &boxIN4, &boxIN5, &boxIN6};
    if (k < 0 || k > 6) throw std::out_of_range("slot");
    return *codes[k];
}

SceneObject* GameDirector::slotIcon(int k) const {
    SceneObject* const icons[7] = {box0, box1, box2, box3, box4, box5, box6};
    if (k < 0 || k > 6) throw std::out_of_range("slot");
    return icons[k];
}

SceneObject* GameDirector::slotFrame(int k) const {
    SceneObject* const frames[7] = {boxha0, boxha1, boxha2, boxha3, boxha4, boxha5, boxha6};
    if (k < 0 || k > 6) throw std::out_of_range("slot");
    return frames[k];
}

Button* GameDirector::slotButton(int k) const {
    Button* const buttons[7] = {xbox0, xbox1, xbox2, xbox3, xbox4, xbox5, xbox6};
    if (k < 0 || k > 6) throw std::out_of_range("slot");
    return buttons[k];
}

}  // namespace mansion
