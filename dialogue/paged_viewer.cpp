// The paged viewer: how-to pages, the records list and the report reader share one overlay,
// a page picture and two arrows.
#include <algorithm>

#include "director/game_director.h"
#include "tables/defaults.h"

namespace mansion {

Picture* GameDirector::reportPicture(const std::string& label) const {
    Picture* const pages[6] = {GArYOMU1, GArYOMU2, GArYOMU3, GArYOMU4, GArYOMU5, GArYOMU6};
    for (int n = 1; n <= 6; ++n)
        if (label == tables::kCircled[n]) return pages[n - 1];
    return nullptr;
}

void GameDirector::wTBK() {
    // Nor do the title's pages open over the reader (see wrepYOMU).
    if (repDA == 1) return;
    TBKOR = 0;
    TAIboOFF();
    showDimmer();
    later(Step::TBK001time, 1.0);
}

// The viewer's close takes its dimmer, page and arrows away 10 ms after the tap. Whatever shows
// them in that frame ends the close first, or the late step would take them from under the new
// screen: the reader would be left without its arrow, and nothing to tap.
void GameDirector::endViewerClose() { runPendingNow(Step::TBK002time); }

// The dimmer under the viewer's pages, the questions and the other-apps panel.
void GameDirector::showDimmer() {
    endViewerClose();
    TBK000->show();
    ATBK000->play("ATBK000fadeIn");
}

void GameDirector::openViewerPage1(Picture* page, bool records) {
    endViewerClose();
    lightBELLaudio->setVolume(1.2f);
    lightBELLaudio->play();
    TBKl->hide();
    TBKr->image().setPicture(TBKor);
    TBK001->image().setPicture(page);
    if (records) KIROde = 1;
    TBK001->show();
    ATBK001->play("ATBK001zoomIn");
    TBKr->show();
    for (Button* b : {xTBKr, xTBKl}) b->setInteractable(true);
    ATBKr->play("ATBKrzoomIn");
    ATBKl->play("ATBKrzoomIn");
}

void GameDirector::TBK001time() { openViewerPage1(TBKg1, false); }

// The rows come with KIROrisH01, which the opener schedules 0.2 s after this.
void GameDirector::TBK001time001() { openViewerPage1(KIROris, true); }

void GameDirector::wTBKr() {
    if (repDA == 1) {
        // Closes once the page reaches the report count or passes it, so a count of 0 (or a
        // doctored one) can never keep the reader on screen; there are six pages at most.
        const int32_t pages = std::min<int32_t>(repN, 6);
        if (repNOpage >= pages) {
            closeReportReader();
            boxENon();
            return;
        }
        playOnce(Papaudio);
        int k = repNOpage;
        if (k >= 1 && k <= 5) {
            if (k == 1) {
                TBKl->show();
                ATBKl->play("ATBKrzoomIn");
            }
            // A page whose label names no report keeps the picture before it.
            if (Picture* p = reportPicture(binderLabel(k + 1))) GArYOMU->image().setPicture(p);
            if (pages == k + 1) TBKr->image().setPicture(TBKo);
        }
        repNOpage += 1;
        return;
    }

    if (TBKpage == 1 || TBKpage == 2) {
        playOnce(Tpiaudio);
        if (TBKpage == 1)
            TBKl->show();
        else
            TBKr->image().setPicture(TBKo);
        TBKpage += 1;
        showViewerPage(TBKpage);
        return;
    }

    playOnce(Tnoaudio);
    TBKpage = 1;
    // The arrows go with the pages: a second tap in the same frame would turn a page of a viewer
    // already closed, or close it twice over whatever its first close gave back.
    for (Button* b : {xTBKr, xTBKl}) b->setInteractable(false);
    // Records list and how-to pages restore different screens; exactly one of them runs, or the
    // how-to restore would unlock the game under the guide book, or mark a game in progress after
    // the records were reset.
    if (KIROde == 1) {
        if (TAIkiroDE == 1) {
            TAIboON();
            TAIkiroDE = 0;
        } else {
            boOFF();
            boxEN();
            for (Button* b : {xKIRObo, xKIROrese, xmbookNO4}) b->setInteractable(true);
        }
        KIROde = 0;
        KIROrisKESI();
    } else {
        if (TBKOR != 0) {
            boON();
            sixyoki = 1;
            SAVE();
        } else {
            TAIboON();
        }
        if (menuKARA == 1) {
            boOFF();
            boxEN();
            for (SceneObject* o : {menuX, menuT, menuA, menuOFF, menuK}) o->show();
            menuKARA = 0;
        }
    }
    later(Step::TBK002time, 0.01);
}

void GameDirector::closeReportReader() {
    for (SceneObject* o : {TBKr, TBKl, GArYOMU, GArYOMUx}) o->hide();
    repDA = 0;
    repNOpage = 0;
    xrepYOMU->setInteractable(true);
    xbatu->setInteractable(true);
}

void GameDirector::wTBKl() {
    if (repDA == 1) {
        TBKr->image().setPicture(TBKor);
        playOnce(Papaudio);
        int k = repNOpage;
        if (k >= 2 && k <= 6) {
            if (Picture* p = reportPicture(binderLabel(k - 1))) GArYOMU->image().setPicture(p);
            if (k == 2) TBKl->hide();
        }
        repNOpage -= 1;
        return;
    }

    playOnce(Tpiaudio);
    if (TBKpage == 2) {
        TBKl->hide();
        TBKpage = 1;
    } else {
        TBKr->image().setPicture(TBKor);
        TBKpage = 2;
    }
    showViewerPage(TBKpage);
}

// Page 1 to 3 of the how-to pages, or of the records list with its rows filled.
void GameDirector::showViewerPage(int page) {
    if (KIROde == 1) {
        TBK001->image().setPicture(KIROris);
        if (page == 1) KIROrisH01();
        if (page == 2) KIROrisH02();
        if (page == 3) KIROrisH03();
    } else {
        TBK001->image().setPicture(page == 1 ? TBKg1 : page == 2 ? TBKg2 : TBKg3);
    }
}

// The zoom-out clips start on objects already hidden: they are never seen, as in the game.
void GameDirector::TBK002time() {
    for (SceneObject* o : {TBK001, TBK000, TBKr, TBKl}) o->hide();
    // Hidden now; the report reader shows them again with their taps.
    for (Button* b : {xTBKr, xTBKl}) b->setInteractable(true);
    ATBK001->play("ATBK001zoomOut");
    ATBKr->play("ATBKrzoomOut");
}

}  // namespace mansion
