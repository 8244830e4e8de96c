// The confirmation alert: one Yes/No dialog, seven questions chosen by alYOU.
#include <array>
#include <string>

#include "director/fields.h"
#include "tables/text_tables.h"

namespace mansion {

namespace {

struct Question {
    const char* line1;
    const char* line2;
    const char* line3;
};

// clang-format off
constexpr std::array<Question, 8> kQuestions = {{
    {" ", " ", " "},
    {"初めから遊びますか？", "現在のセーブデータは消去されます。", "※達成記録は消えません。"},
    {"達成記録をリセットしますか？", "達成率を０％にし、", "タイトル画面に戻ります。"},
    {"脱出おめでとうございます!", "よろしければレビューを書いて頂けませんか？", "今後の開発の参考に致します。"},
    {"レビュー画面に飛びますか？？", "ご意見・ご感想", "いただけると嬉しいです。"},
    {"レビュー画面に飛びますか？？", "ご意見・ご感想", "いただけると嬉しいです。"},
    {"タイトルへ戻りますか？", "データは自動保存されています。", " "},
    {nullptr, "他の作成アプリをご紹介", " "},  // the store's name comes from the settings
}};
// clang-format on

}  // namespace

void GameDirector::ALartOP() {
    const Question& q = (alYOU >= 1 && alYOU <= 7) ? kQuestions[static_cast<size_t>(alYOU)] : kQuestions[0];
    xalT1->setText(q.line1 ? std::string(q.line1) : engine_.settings.storeName + "に移動しますか？");
    xalT2->setText(q.line2);
    xalT3->setText(q.line3);
    showDimmer();
    for (SceneObject* o : {Ral, Lal, WAKUal, alT1, alT2, alT3}) o->show();
}

void GameDirector::ALartCL() {
    alYOU = 0;
    TBK000->hide();
    ATBK000->play("ATBK000fadeOut");
    for (SceneObject* o : {Ral, Lal, WAKUal, alT1, alT2, alT3}) o->hide();
    for (TextLabel* l : {xalT1, xalT2, xalT3}) l->setText(" ");
}

void GameDirector::wRal() {
    if (GSnandazo == 1) {
        // Hint replay: only reachable from a scene that sets the flag; the alert stays half open.
        MGMG->image().setPicture(MG01A);
        TNTN->image().setPicture(TN01);
        TNhane->show();
        wing->show();
        for (SceneObject* o : {Ral, alT3, alT2, TBK000, alT1, WAKUal, Lal}) o->hide();
        if (GSdore < 1 || GSdore > 20) return;
        GnoST = 10;
        // The buffers are pointed at the hint's pages, as the hint choice does; copying cells into
        // them would write over whichever hint page a buffer still points at.
        pointAtHint(GSdore);
        SSS1 = SSS1m1no2;
        SSS2 = SSS2m1no2;
        STOPonS();
        later(Step::bookSSSx1KB, 0.5);
        later(Step::bookNO2yes, 3.0);
        return;
    }
    if (mbookNO3poi == 1) {
        // Back to the guide book's menu; the No button is left on screen, as the game has it.
        xmbookNO3->setInteractable(true);
        xmbookNO4->setInteractable(true);
        for (SceneObject* o : {TBK000, Ral, WAKUal, alT1, alT2, alT3}) o->hide();
        return;
    }

    switch (alYOU) {
    case 1:
        boSjo = 0;
        TBKOR = 1;
        sixyoki = 0;
        TAIm01audio->play();
        TAIm02audio->play();
        GnoST = 0;
        SAVE();
        resetForNewGame();
        startTransition();
        break;
    case 2:
        KOROpoi = 0;
        for (int r = 0; r <= 36; ++r) recordField(r) = 0;
        SAVE();
        xPsen->setText("0%");
        boSjo = 0;
        GnoST = 0;
        TBKOR = 1;
        sixyoki = 0;
        resetForNewGame();
        showMenuItems(false);
        menu->hide();
        xstart->setInteractable(true);
        TAIm02audio->play();
        TAIm01audio->play();
        SAVE();
        fadeToTitle();
        later(Step::bookGO5xKESI, 0.4);
        later(Step::BANAzenYY, 2.3);
        break;
    case 3:
        openReviewPage();
        earnRecord(33);
        clearScreenButtonsInteractable(true);
        break;
    case 4:
        openReviewPage();
        earnRecord(33);
        TAIboON();
        break;
    case 5:
        openReviewPage();
        earnRecord(33);
        showMenuItems(true);
        break;
    case 6:
        SAVE();
        showMenuItems(false);
        menu->hide();
        xstart->setInteractable(true);
        TAIm02audio->play();
        TAIm01audio->play();
        fadeToTitle();
        later(Step::BANAzenYY, 2.1);
        break;
    case 7:
        openDeveloperPage();
        TAIboON();
        break;
    default:
        for (TextLabel* l : {xalT1, xalT2, xalT3}) l->setText(" ");
        break;
    }
    ALartCL();
}

void GameDirector::wLal() {
    if (GSnandazo == 1) {
        // Leaves the dimmer up; only reachable from a scene that sets the flag.
        for (SceneObject* o : {Ral, alT3, alT2, alT1, WAKUal, Lal}) o->hide();
        return;
    }
    switch (alYOU) {
    case 1:
        hazimekara->show();
        start->show();
        TAIboON();
        break;
    case 2:
        SAVE();
        for (Button* b : {xKIRObo, xKIROrese, xmbookNO4}) b->setInteractable(true);
        break;
    case 3:
        SAVE();
        clearScreenButtonsInteractable(true);
        break;
    case 4:
    case 7:
        TAIboON();
        break;
    case 5:
    case 6:
        SAVE();
        showMenuItems(true);
        break;
    default:
        for (TextLabel* l : {xalT1, xalT2, xalT3}) l->setText(" ");
        break;
    }
    ALartCL();
}

}  // namespace mansion
