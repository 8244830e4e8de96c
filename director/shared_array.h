#pragma once
#include <memory>
#include <string>
#include <vector>

namespace mansion {

// An array field. Assigning one field to another shares the array (the page pointers rely on it);
// nothing copies cells unless it asks for a copy.
template <class T>
class SharedArray {
public:
    SharedArray() : cells_(std::make_shared<std::vector<T>>()) {}
    explicit SharedArray(std::vector<T> cells) : cells_(std::make_shared<std::vector<T>>(std::move(cells))) {}

    T& operator[](size_t i) { return cells_->at(i); }
    const T& operator[](size_t i) const { return cells_->at(i); }
    size_t size() const { return cells_->size(); }
    std::vector<T>& cells() { return *cells_; }
    const std::vector<T>& cells() const { return *cells_; }
    bool sameArray(const SharedArray& other) const { return cells_ == other.cells_; }

private:
    std::shared_ptr<std::vector<T>> cells_;
};

using IntArray = SharedArray<int32_t>;
using StringArray = SharedArray<std::string>;

// A speech-line cell; a line shorter than asked reads as empty cells.
inline const std::string& cellOf(const StringArray& line, size_t i) {
    static const std::string empty;
    return i < line.size() ? line.cells()[i] : empty;
}

}  // namespace mansion
