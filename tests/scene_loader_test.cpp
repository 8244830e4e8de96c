#include <gtest/gtest.h>

#include "director/fields.h"
#include "tests/test_support.h"

namespace mansion {
namespace {

std::string loadError(const std::string& text) {
    try {
        auto sources = testing::sceneSources();
        sources.push_back({"bad.scene", text});
        Game g(std::make_unique<MemoryPreferences>(), Settings{}, sources);
    } catch (const SceneError& e) {
        return e.what();
    }
    return "";
}

TEST(SceneLoader, ReferencesPointAtTheItemsOfTheirOwnNames) {
    Game g(std::make_unique<MemoryPreferences>(), Settings{}, testing::sceneSources());
    GameDirector& d = g.director();
    Scene& scene = g.engine().scene;
    EXPECT_EQ(d.ga001, scene.object("ga001"));
    EXPECT_EQ(d.ga1A, scene.picture("ga1A"));
    EXPECT_EQ(d.Papaudio, scene.clip("Papaudio"));
    for (const char* name : {"start", "netwaku", "HboL4", "TBK000"}) ASSERT_NE(scene.object(name), nullptr) << name;
    EXPECT_EQ(d.xstart, scene.object("start")->button());
    EXPECT_EQ(d.netwakubo, scene.object("netwaku")->button());
    EXPECT_EQ(d.tHboL4, scene.object("HboL4")->label());
    ASSERT_NE(d.xHboL4, nullptr);
    EXPECT_EQ(&d.xHboL4->owner(), scene.object("HboL4"));
    EXPECT_NE(scene.object("TBK000")->animation(), nullptr);
    EXPECT_EQ(d.ATBK000, nullptr);  // bound by the start routine, not by the scene
    EXPECT_EQ(scene.directorSources().size(), 9u);
    // Every reference field the scene covers is set.
    for (const FieldInfo& f : allFields()) {
        if (!f.isReference() || !f.fromScene()) continue;
        EXPECT_NE(fieldText(d, f.name), "none") << f.name;
    }
}

TEST(SceneLoader, ValuesFlagsBindingsAndRefs) {
    Game g(std::make_unique<MemoryPreferences>(), Settings{},
           std::vector<SceneSource>{{"players.scene", "source audioSource\nsource a1\nsource a2\nsource a3\n"
                                                      "source a4\nsource a5\nsource a6\nsource a7\nsource a8\n"},
                                    {"a.scene",
                                     "set ST00 2\n"
                                     "set onitem \"剣 \\\"x\\\"\"\n"
                                     "set item22 [1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5]\n"
                                     "set SSSno0 [\"a\", \" \", \"\"]  # a comment\n"
                                     "show menu\n"
                                     "disable xmenu\n"
                                     "bind xmenu boOFF\n"
                                     "picture ga001 ga4\n"
                                     "text xTpasen \"50%\"\n"
                                     "colour xTpasen 1 0.5 0 1\n"
                                     "ref kara simage3\n"}});
    GameDirector& d = g.director();
    EXPECT_EQ(d.ST00, 2);
    EXPECT_EQ(d.onitem, "剣 \"x\"");
    EXPECT_EQ(d.item22.size(), 19u);
    EXPECT_EQ(d.item22[18], 5);
    EXPECT_EQ(d.SSSno0.cells(), (std::vector<std::string>{"a", " ", ""}));
    EXPECT_TRUE(d.menu->shown());
    EXPECT_FALSE(d.xmenu->interactable());
    EXPECT_EQ(d.xmenu->handler(), "boOFF");
    EXPECT_TRUE(samePicture(d.ga001->image().picture(), d.ga4));
    EXPECT_EQ(d.xTpasen->text(), "50%");
    EXPECT_EQ(d.xTpasen->colour(), (Colour{1, 0.5f, 0, 1}));
    EXPECT_EQ(d.kara, d.simage3);
}

TEST(SceneLoader, MalformedLinesNameTheFileTheLineAndTheItem) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"show nosuch\n", "bad.scene:1: nosuch: no such scene object"},
        {"\n# fine\nfrobnicate ga0\n", "bad.scene:3: frobnicate: unknown scene command"},
        {"bind xbox0 NoSuchHandler\n", "bad.scene:1: NoSuchHandler: the director has no such method"},
        {"bind ga0 boOFF\n", "bad.scene:1: ga0: not a button field"},
        {"set ST00 abc\n", "bad.scene:1: abc: not a 32-bit integer"},
        {"set ST00 99999999999\n", "bad.scene:1: 99999999999: not a 32-bit integer"},
        {"set onitem \"open\n", "bad.scene:1: \"open: unterminated string"},
        {"set color1 1\n", "bad.scene:1: color1: not a value the scene can set"},
        {"set ga0 1\n", "bad.scene:1: ga0: not a value the scene can set"},
        {"set item22 [0, 0, 0]\n", "bad.scene:1: item22: array of 3 entries; the game uses 18"},
        {"set box [\"空\"]\n", "bad.scene:1: box: array of 1 entries; the game uses 7"},
        {"set boxjo [1 2]\n", "bad.scene:1: 2: expected , or ]"},
        {"picture ga0 nosuchpicture\n", "bad.scene:1: nosuchpicture: no such picture"},
        {"ref ga0 nosuchobject\n", "bad.scene:1: nosuchobject: no such scene object"},
        {"show\n", "bad.scene:1: show: takes 1 argument"},
        {"lock ga0\n", "bad.scene:1: ga0: not a button field"},
        {"hotspot nosuch\n", "bad.scene:1: nosuch: no such scene object"},
        {"animated ga001\n", "bad.scene:1: ga001: has no animation component field"},
        {"overlay GAbin2 extra\n", "bad.scene:1: overlay: takes 1 argument"},
        {"source wwwaudio\n", "bad.scene:1: wwwaudio: the director already has this sound player"},
    };
    for (const auto& c : cases) EXPECT_EQ(loadError(c.text), c.message) << c.text;
}

TEST(SceneLoader, ASceneWithoutTheNineSoundPlayersIsRefused) {
    try {
        Game g(std::make_unique<MemoryPreferences>(), Settings{},
               std::vector<SceneSource>{{"a.scene", "source audioSource\n"}});
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "scene: the director's object carries 1 sound players (source lines); the game uses 9");
    }
}

TEST(SceneLoader, MissingFileIsReported) {
    try {
        Game g(std::make_unique<MemoryPreferences>(), Settings{},
               std::vector<std::filesystem::path>{"/nonexistent/x.scene"});
        FAIL();
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "/nonexistent/x.scene: cannot read the scene file");
    }
}

// The text tables are reachable cell by cell through the lookup by name.
TEST(TextLookup, CellsByName) {
    Engine engine;
    GameDirector d(engine);
    EXPECT_EQ(fieldText(d, "S1xHS00x0[13]"), "しょ");
    EXPECT_EQ(fieldText(d, "SSS2m2no1A[8]"), "頑");
    EXPECT_EQ(fieldText(d, "SSS2m2no2D[14]"), "\xE2\x9D\xA4\xEF\xB8\x8E");
    EXPECT_EQ(d.S2xHS02x4.size(), 17u);
    EXPECT_EQ(d.eKIROw1A.empty(), false);
}

// Pointing a page pointer at a line shares the line: a later change is seen through the pointer.
TEST(TextLookup, PagePointersShareTheLinesTheyPointAt) {
    Engine engine;
    GameDirector d(engine);
    d.SSS1 = d.S1xHS03x2;
    d.SSS1H00 = d.S1xHS05x0;
    EXPECT_TRUE(d.SSS1.sameArray(d.S1xHS03x2));
    d.S1xHS03x2[0] = "変";
    EXPECT_EQ(d.SSS1[0], "変");
    d.SSS1 = d.SSS1H00;
    EXPECT_TRUE(d.SSS1.sameArray(d.S1xHS05x0));
    EXPECT_EQ(cellOf(d.SSS1, 40), "");  // a missing cell reads as empty
}

// Every hotspot and arrow the input lock switches answers a tap: a scene line binds it to a
// handler that exists (a binding to a missing handler does not load at all).
TEST(SceneLoader, EveryLockedButtonIsBound) {
    auto g = testing::newGame();
    for (Button* b : lockSet(g->director())) EXPECT_FALSE(b->handler().empty()) << b->owner().name();
}

}  // namespace
}  // namespace mansion
