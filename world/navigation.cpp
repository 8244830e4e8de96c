// The turn arrows and the back arrow. The back table is the map of the house: for each wall and
// back target it redraws the parent view and hands on the parent's own back target.
#include "director/game_director.h"
#include "tables/defaults.h"

namespace mansion {

namespace {

void backOnWall1(GameDirector& d) {
    switch (d.boSjo) {
    case 0:
        d.drawWall(1);
        d.idoSkesi();
        d.boSjo = 0;
        break;
    case 1:  // the stairs
        d.ga001->image().setPicture(d.ga1no1);
        d.kaiL1->show();
        d.kaiRbo->show();
        d.tobira1->show();
        d.boSjo = 0;
        break;
    case 2:  // the door
        d.ga001->image().setPicture(d.ga1no1no1);
        if (d.OTPkai == 1) {
            d.OtobiraKAI1->show();
        } else {
            d.Ktobira1->show();
            d.nobu1->show();
        }
        d.playOnce(d.MONsimeaudio);
        d.boSjo = 1;
        break;
    case 3:  // the vases
        d.ga001->image().setPicture(d.ga1kabinA);
        d.kabinL1->show();
        d.kabinR1->show();
        d.kabinS1->show();
        if (d.hakoLbo1set == 1) d.bo2A->show();
        if (d.hakoLbo2set == 1) d.bo2B->show();
        if (d.hakoLbo3set == 1) d.bo2C->show();
        d.Jdou = 0;
        d.hakoSdoko = 0;
        d.hakoSnum = 0;
        if (d.aketaZO == 1) {
            d.playOnce(d.hakoCLaudio);
            d.wwwaudio->stop();
        }
        d.aketaZO = 0;
        d.boSjo = 0;
        break;
    case 4:  // the chair
        d.ga001->image().setPicture(d.ga1isu0);
        d.isuRa1->show();
        d.isuLa1->show();
        d.isuSbo->show();
        d.idoRLkesi();
        d.isuBOTANyou = 0;
        d.boSjo = 0;
        break;
    case 5:  // the corridor
        d.ga001->image().setPicture(d.ga1roukaA);
        d.roukaL1->show();
        d.roukaS1->show();
        if (d.sakuKAI == 0) {
            if (d.hebiKAI == 0)
                d.GAroukaXX->image().setPicture(d.GroukaH);
            else if (d.item22[11] == 0)
                d.GAroukaXX->image().setPicture(d.GroukaA);
            else
                d.GAroukaXX->image().setPicture(d.GroukaB);
            d.GAroukaXX->show();
        }
        d.boSjo = 2;
        break;
    case 6:  // the gate
        if (d.sakuKAI != 0)
            d.ga001->image().setPicture(d.ga1monC);
        else if (d.hebiKAI != 0)
            d.ga001->image().setPicture(d.ga1monB);
        else
            d.ga001->image().setPicture(d.ga1monH1);
        d.hebi1->show();
        if (d.sakuKAI == 0 && d.hebiKAI != 0 && d.item22[11] == 0) d.GAsss->show();
        d.boSjo = 5;
        break;
    case 7:  // room Z
        d.ga001->image().setPicture(d.ga1ZsituB);
        if (d.sakuKAI != 1) d.reba1->show();
        if (d.item22[11] == 0) d.sod1->show();
        d.saku1->show();
        d.heisiD1->show();
        if (d.sakuKAI == 1) {
            d.GAsakuOP1->image().setPicture(d.ga1sakuOP3);
            d.GAsakuOP1->show();
        }
        if (d.item22[11] == 0) d.GAsod1->show();
        d.boSjo = 6;
        break;
    case 8:  // device Q
        d.ga001->image().setPicture(d.Qdou == 2 ? d.ga1QzenB : d.ga1QzenA);
        d.Qsita1->show();
        d.Que1->show();
        d.boSjo = 5;
        break;
    case 9:  // the open fence
        d.ga001->image().setPicture(d.ga1LASTt);
        d.Ltobira->show();
        d.boSjo = 7;
        break;
    case 10:  // the last door
        d.ga001->image().setPicture(d.meduKO != 0 ? d.gaLlastB : d.gaLmaeA);
        d.Loku->show();
        d.boSjo = 9;
        break;
    case 11:  // statue 2
        d.ga001->image().setPicture(d.ga1heisi2A);
        d.heisi2MARK->show();
        d.heisi2MHbo->show();
        d.boSjo = 1;
        break;
    case 12:  // the room behind the last door
        // Clears and sounds a second time: the move sound is heard twice here, as it always was.
        d.boSjo = 10;
        d.bokesi();
        d.gazouKESI();
        d.playOnce(d.idoaudio);
        d.ga001->image().setPicture(d.gaLSODb33);
        d.Loku00->show();
        d.boSjo = 10;
        break;
    default:
        break;
    }
}

void backOnWall2(GameDirector& d) {
    switch (d.boSjo) {
    case 0:
        d.drawWall(2);
        d.idoSkesi();
        d.boSjo = 0;
        break;
    case 1:  // statue A
        d.ga001->image().setPicture(d.ga2heiseiA);
        d.smkA2->show();
        d.boSjo = 0;
        break;
    case 2:
    case 4:  // nothing of wall 2 sets these; the next back tap draws the wall
        d.boSjo = 0;
        break;
    default:
        break;
    }
}

void backOnWall3(GameDirector& d) {
    switch (d.boSjo) {
    case 0:
        d.drawWall(3);
        d.idoSkesi();
        d.boSjo = 0;
        break;
    case 1:  // the exit door
        d.ga001->image().setPicture(d.ga3no1);
        d.nobu3->show();
        d.boSjo = 0;
        break;
    case 4:
        d.boSjo = 0;
        break;
    default:
        break;
    }
}

void backOnWall4(GameDirector& d) {
    switch (d.boSjo) {
    case 0:
        d.drawWall(4);
        d.idoSkesi();
        d.boSjo = 0;
        break;
    case 1:  // the wall-4 door
        d.ga001->image().setPicture(d.ga4door);
        d.doornobu4->show();
        d.nezi4U1m = d.nezi4U2m = d.nezi4S1m = d.nezi4S2m = d.nezi4S3m = 1;
        for (SceneObject* dial : {d.nezi4U1, d.nezi4U2, d.nezi4S1, d.nezi4S2, d.nezi4S3}) dial->hide();
        if (d.door4kai == 1) d.playOnce(d.sinTcloseaudio);
        d.boSjo = 0;
        break;
    case 2:  // the back room
        d.ga001->image().setPicture(d.ga5zen);
        d.bed4->show();
        d.cup4->show();
        d.danro4->show();
        if (d.tenKAI != 0) {
            d.hasigo4->show();
            d.GAhasigo->show();
        } else {
            d.tenjo4->show();
        }
        d.boSjo = 1;
        break;
    case 3:  // the bed
        d.ga001->image().setPicture(d.ga5bed);
        d.bedonL4->show();
        d.heisiC4->show();
        d.boSjo = 2;
        break;
    case 4:  // the bed box
        d.ga001->image().setPicture(d.ga5hakoA);
        d.e4->show();
        d.hako4->show();
        d.boSjo = 3;
        break;
    case 5:  // the statue by the bed; the move sound plays twice here on purpose
        d.ga001->image().setPicture(d.ga4heisiC);
        d.smk4->show();
        d.playOnce(d.idoaudio);
        d.boSjo = 3;
        break;
    case 6:  // the ceiling
        d.ga001->image().setPicture(d.ga5tenA);
        d.ten4->show();
        d.GAten->image().setPicture(d.ga4tenOP3);
        d.GAten->show();
        d.boSjo = 2;
        break;
    case 7:  // the attic
        if (d.tenTkai != 0) {
            d.ga001->image().setPicture(d.ga4tenueB);
            d.tenTOBIRA4->show();
        } else {
            d.ga001->image().setPicture(d.ga4tenueA);
            d.tenPASS4->show();
        }
        if (d.item22[12] == 0) {
            d.tenMEMO4->show();
            d.GAtenMEMO4->show();
        }
        d.boSjo = 6;
        break;
    case 8:  // the inner attic
        d.ga001->image().setPicture(d.ga4tenoku);
        d.bord4->show();
        if (d.item22[14] == 0) {
            d.mjh4->show();
            d.GAtenMJH4->show();
        }
        if (d.item22[13] == 0) d.GAbord4->show();
        d.boSjo = 7;
        break;
    default:
        break;
    }
}

// Left turns go 1, 2, 3, 4, 1; right turns the other way. Wall 1's button overlays go with it.
int turned(GameDirector& d, bool left) {
    switch (d.viewIDO) {
    case 1:
        d.bo1A->hide();
        d.bo1B->hide();
        d.bo1C->hide();
        return left ? 2 : 4;
    case 2: return left ? 3 : 1;
    case 3: return left ? 4 : 2;
    case 4: return left ? 1 : 3;
    default: return d.viewIDO;
    }
}

}  // namespace

void GameDirector::wboL() {
    playOnce(idoaudio);
    bokesi();
    boSjo = 0;
    viewIDO = turned(*this, true);
    boRLseniGO();
}

void GameDirector::wboR() {
    bokesi();
    playOnce(idoaudio);
    boSjo = 0;
    viewIDO = turned(*this, false);
    boRLseniGO();
}

void GameDirector::idoS() {
    bokesi();
    playOnce(idoaudio);
    gazouKESI();
    // A half-entered code is forgotten whenever the player steps back.
    hako4num = 0;
    hako4doko = 0;
    OTPdoko = 0;
    OTPnum = 0;
    switch (viewIDO) {
    case 1: backOnWall1(*this); break;
    case 2: backOnWall2(*this); break;
    case 3: backOnWall3(*this); break;
    case 4:
        for (size_t k = 0; k < 5; ++k) Tpassnum[k] = tables::kStartSymbol;
        backOnWall4(*this);
        break;
    default: break;
    }
}

}  // namespace mansion
