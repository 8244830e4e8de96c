/*
 * Looks up a sample of string fields by name and checks that a newly built GameDirector holds the
 * expected text in each.
 */
#include <gtest/gtest.h>

#include "director/fields.h"

namespace mansion {
namespace {

// The catalogue carries the record captions and greetings as creation values, byte for byte.
TEST(Catalogue, StringDefaultsReadBackByteForByte) {
    Engine engine;
    GameDirector d(engine);
    const std::pair<const char*, const char*> cases[] = {
        {"eKIROw1A", "：導きの書を開く"},
        {"eKIROw1B", "：導きの書を開く"},
        {"eKIROw2A", "：アイテム①"},
        {"eKIROw2B", "：コインを入手"},
        {"eKIROw13B", "：助言(赤花瓶の台座編)を聞く"},
        {"eKIROw34A", "：砕ける〇〇"},
        {"eKIROw36A", "：無事に脱出！！"},
        {"eKIROw36B", "：無事に脱出成功！！"},
        {"s1", "こんにちは"},
        {"s6", "それでは。。。"},
        {"onitem", "なし"},
        {"repKI6", "⓪"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const FieldInfo* f = findField(name);
        ASSERT_NE(f, nullptr);
        // Checked before the read below, because std::get throws when the variant holds a pointer
        // to a member of another type; the assertion ends the test with the field's name instead.
        ASSERT_EQ(f->kind, FieldKind::String);
        EXPECT_EQ(d.*std::get<std::string GameDirector::*>(f->member), text);
    }
}

}  // namespace
}  // namespace mansion
