// Reports: filing a found report into the binder's slot and the six report-found steps.
#include "director/game_director.h"
#include "tables/defaults.h"

namespace mansion {

namespace {

// One report-found step, in phases; each step runs them in its own order.
class ReportStep {
public:
    ReportStep(GameDirector& d, int report, int itemNumber)
        : d_(d), r_(report), n_(itemNumber), again_(d.repGetX[static_cast<size_t>(report)] == 1) {}

    // A report is filed once: a step that runs again (a restarted bottle lid, a second tap on a
    // memo) only redraws the binder.
    void file() {
        if (again_) return;
        d_.repN += 1;
        d_.itemireMEMO(n_);
        d_.item22[static_cast<size_t>(n_)] = 1;
    }
    void open() {
        d_.onitem = "メモ";
        d_.itemhiyo();
    }
    void flag() {
        d_.repGetNOW = r_;
        d_.repGetX[static_cast<size_t>(r_)] = 1;
        d_.repKIkaku();
    }
    void layout() { d_.binderLayout(d_.repN); }
    void highlight() {
        d_.repKIaku();
        d_.repGetNOW = 0;
    }
    void text() {
        Picture* const texts[6] = {d_.repMOZI1, d_.repMOZI2, d_.repMOZI3, d_.repMOZI4, d_.repMOZI5, d_.repMOZI6};
        d_.repGA->image().setPicture(texts[r_ - 1]);
    }
    void show() {
        d_.repYOMU->show();
        d_.repWAKU->show();
    }
    // Written at once, so a kill while the binder is on screen loses no report.
    void done() { d_.SAVE(); }

private:
    GameDirector& d_;
    int r_;
    int n_;
    bool again_;
};

}  // namespace

void GameDirector::itemireMEMO(int suzi) {
    if (repN == 6)
        earnRecord(9);
    else if (repN == 3)
        earnRecord(8);

    Picture* icon = binderIcon(repN);
    const std::string& name = item[static_cast<size_t>(suzi)];
    const int binder = firstSlotHolding("メモ");
    const int empty = firstSlotHolding(tables::kEmptySlot);
    if (binder >= 0) {
        box[static_cast<size_t>(binder)] = name;
        if (icon) slotIcon(binder)->image().setPicture(icon);
        markOnly(boxjo, binder);
        markOnly(boxjo2, binder);
    } else if (empty >= 0) {
        box[static_cast<size_t>(empty)] = name;
        if (icon) slotIcon(empty)->image().setPicture(icon);
        markOnly(boxjo, empty);
        boxsentakuC();
        slotFrame(empty)->show();
        slotIcon(empty)->show();
    }
    item22[static_cast<size_t>(suzi)] = 1;
    playOnce(itemAaudio);
    SAVE();
}

void GameDirector::repKIaku() {
    const int r = repGetNOW;
    if (r < 1 || r > 6) return;
    Animation* const anims[6] = {ArepLa1, ArepLa2, ArepLa3, ArepLa4, ArepLa5, ArepLa6};
    for (int k = 1; k <= 6; ++k)
        if (binderLabel(k) == tables::kCircled[r]) {
            anims[k - 1]->play(r == 1 && k == 1 ? "www1" : "pop");
            return;
        }
}

// Report 1, inside the lid of bottle 1.
void GameDirector::hutaOPt7() {
    ReportStep s(*this, 1, 6);
    batu->show();
    batuG->show();
    itemireBIN(4, simage4);
    s.open();
    s.file();
    s.show();
    s.flag();
    s.layout();
    s.highlight();
    s.text();
    s.done();
}

// Report 2, the box in the fireplace.
void GameDirector::TdOP3() {
    ReportStep s(*this, 2, 8);
    boON();
    s.open();
    s.file();
    s.show();
    s.flag();
    s.layout();
    s.highlight();
    s.text();
    s.done();
}

// Report 3, the can in device Q.
void GameDirector::TbdOP3() {
    ReportStep s(*this, 3, 10);
    s.file();
    s.open();
    s.flag();
    s.layout();
    s.highlight();
    s.text();
    s.show();
    s.done();
}

// Report 4, the memo on the attic floor.
void GameDirector::ten4time() {
    ReportStep s(*this, 4, 12);
    s.open();
    s.file();
    s.show();
    s.flag();
    s.layout();
    s.highlight();
    s.text();
    s.done();
}

// Report 5, out of soldier statue 2. The only step that leaves input unlocked.
void GameDirector::Theisi3() {
    ReportStep s(*this, 5, 15);
    s.file();
    s.open();
    HINT3 = 1;
    s.flag();
    s.layout();
    s.highlight();
    s.text();
    repYOMU->show();
    boON();
    repWAKU->show();
    s.done();
}

// Report 6, the memo on the attic board.
void GameDirector::bord6time() {
    ReportStep s(*this, 6, 13);
    s.file();
    s.open();
    s.show();
    s.flag();
    s.layout();
    s.highlight();
    s.text();
    s.done();
}

}  // namespace mansion
