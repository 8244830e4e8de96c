#include <gtest/gtest.h>

#include "director/fields.h"
#include "tables/text_tables.h"

namespace mansion {
namespace {

// The catalogue carries the captions and greetings as creation values; the records texts in
// tables/ must say the same.
TEST(Catalogue, CaptionDefaultsAgreeWithTheRecordTexts) {
    Engine engine;
    GameDirector d(engine);
    int compared = 0;
    for (const FieldInfo& f : allFields()) {
        if (f.kind != FieldKind::String) continue;
        const std::string* text = tables::captionText(f.name);
        if (!text) continue;
        ++compared;
        EXPECT_EQ(d.*std::get<std::string GameDirector::*>(f.member), *text) << f.name;
    }
    EXPECT_EQ(compared, 78);
    EXPECT_EQ(d.onitem, "なし");
    EXPECT_EQ(d.repKI6, "⓪");
}

}  // namespace
}  // namespace mansion
