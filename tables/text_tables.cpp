#include "text_tables.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <unordered_map>

#include "text_data.h"

namespace mansion::tables {
namespace {

constexpr std::array<int, 23> kHintPages{7, 6, 5, 6, 6, 5, 5, 6, 4, 7, 4, 7, 7, 5, 6, 6, 7, 5, 6, 5, 7, 5, 8};

struct TextIndex {
    std::vector<std::string_view> names;
    std::deque<std::vector<std::string>> cells;
    std::unordered_map<std::string_view, const std::vector<std::string>*> byName;

    TextIndex() {
        for (auto list : {data::dialogueLines(), data::hintLines(), data::medusaLines()}) {
            for (const data::TextLine& line : list) {
                auto& row = cells.emplace_back();
                for (const char* cell : line.cells)
                    if (cell) row.emplace_back(cell);
                names.push_back(line.name);
                byName.emplace(line.name, &row);
            }
        }
    }
};

const TextIndex& textIndex() {
    static const TextIndex index;
    return index;
}

// Keyed by owned names so the views handed to find() never dangle.
const std::map<std::string, std::string, std::less<>>& captionIndex() {
    static const auto index = [] {
        std::map<std::string, std::string, std::less<>> m;
        const auto& records = data::recordCaptions();
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::string n = "eKIROw" + std::to_string(i + 1);
            m.emplace(n + "A", records[i].notEarned);
            m.emplace(n + "B", records[i].earned);
        }
        for (std::size_t i = 0; i < data::greetings().size(); ++i)
            m.emplace("s" + std::to_string(i + 1), data::greetings()[i]);
        return m;
    }();
    return index;
}

}  // namespace

const std::vector<std::string>* textTable(std::string_view field) {
    const auto& byName = textIndex().byName;
    const auto it = byName.find(field);
    return it == byName.end() ? nullptr : it->second;
}

const std::string* captionText(std::string_view field) {
    const auto& index = captionIndex();
    const auto it = index.find(field);
    return it == index.end() ? nullptr : &it->second;
}

int recordPoints(int n) {
    const auto& records = data::recordCaptions();
    if (n < 1 || n > static_cast<int>(records.size())) return 0;
    return records[static_cast<std::size_t>(n - 1)].points;
}

const std::vector<std::string_view>& textTableNames() { return textIndex().names; }

int hintPageCount(int hint) {
    if (hint < 0 || hint >= static_cast<int>(kHintPages.size())) return 0;
    return kHintPages[static_cast<std::size_t>(hint)];
}

}  // namespace mansion::tables
