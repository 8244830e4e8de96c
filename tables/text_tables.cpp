/*
 * Indexes the raw text lines by field name on the first lookup and answers later lookups from that
 * one shared index.
 */
#include "text_tables.h"

#include <deque>
#include <unordered_map>

#include "text_data.h"

namespace mansion::tables {
namespace {

struct TextIndex {
    // A deque because emplace_back leaves earlier rows at their addresses, and byName holds
    // pointers to them.
    std::deque<std::vector<std::string>> cells;
    std::unordered_map<std::string_view, const std::vector<std::string>*> byName;

    TextIndex() {
        for (auto list : {data::dialogueLines(), data::hintLines(), data::medusaLines()}) {
            for (const data::TextLine& line : list) {
                auto& row = cells.emplace_back();
                for (const char* cell : line.cells)
                    if (cell) row.emplace_back(cell);
                // emplace keeps the first row if a name repeats. The key only views the line's
                // name, which must outlive the index.
                byName.emplace(line.name, &row);
            }
        }
    }
};

const TextIndex& textIndex() {
    static const TextIndex index;
    return index;
}

}  // namespace

const std::vector<std::string>* textTable(std::string_view field) {
    const auto& byName = textIndex().byName;
    const auto it = byName.find(field);
    return it == byName.end() ? nullptr : it->second;
}

}  // namespace mansion::tables
