// Input lock and stage clearing. The lock is nothing but the buttons' interactable flags and the
// clearing nothing but the objects' shown flags: no counter, whichever call ran last decides.
#include "director/stage_sets.h"

namespace mansion {

namespace {

// clang-format off
const ButtonField kLockSet[] = {
    &GameDirector::xmenu, &GameDirector::xboR, &GameDirector::xboL, &GameDirector::xboS,
    &GameDirector::xroukaS1, &GameDirector::xroukaL1, &GameDirector::xOtobiraKAI1, &GameDirector::xhebi1,
    &GameDirector::xQneziL1, &GameDirector::xQneziR1, &GameDirector::xQana1, &GameDirector::xsod1,
    &GameDirector::xreba1, &GameDirector::xheisiD1, &GameDirector::xrebaON1, &GameDirector::xmirror,
    &GameDirector::xMcard, &GameDirector::xMcardD, &GameDirector::xsaku1, &GameDirector::xQsita1,
    &GameDirector::xLtobira, &GameDirector::xLkey, &GameDirector::xLoku, &GameDirector::xLoku00,
    &GameDirector::xQue1, &GameDirector::xkaidan1, &GameDirector::xtobira1, &GameDirector::xKtobira1,
    &GameDirector::xKtobiraOP1, &GameDirector::xnobu1, &GameDirector::xkabin1, &GameDirector::xisu1,
    &GameDirector::xkaiL1, &GameDirector::xkiroBO, &GameDirector::xkabinS1, &GameDirector::xkabinR1,
    &GameDirector::xkabinL1, &GameDirector::xisuLa1, &GameDirector::xisuLb1, &GameDirector::xisuRa1,
    &GameDirector::xisuRb1, &GameDirector::xlitBbo, &GameDirector::xlitYbo, &GameDirector::xlitRbo,
    &GameDirector::xlitWbo, &GameDirector::xhakoRm1, &GameDirector::xhakoRm2, &GameDirector::xhakoRm3,
    &GameDirector::xhakoRm4, &GameDirector::xhakoLboA1, &GameDirector::xhakoLboB1, &GameDirector::xhakoLboC1,
    &GameDirector::xhakoLboSET, &GameDirector::xhakoSbo1no1, &GameDirector::xhakoSbo1no2,
    &GameDirector::xhakoSbo1no3, &GameDirector::xhakoSbo2no1, &GameDirector::xhakoSbo2no2,
    &GameDirector::xhakoSbo2no3, &GameDirector::xhakoSbo3no1, &GameDirector::xhakoSbo3no2,
    &GameDirector::xhakoSbo3no3, &GameDirector::xhakoNOBU, &GameDirector::xisuSbo, &GameDirector::xcoin1,
    &GameDirector::xhako1OPyou, &GameDirector::xisuANGO, &GameDirector::xsuiZEN1, &GameDirector::xjiyagu1,
    &GameDirector::xheisi2MARK, &GameDirector::xkaiRbo, &GameDirector::xheisi2MHbo, &GameDirector::xbook,
    &GameDirector::xbookOFF, &GameDirector::xbookON, &GameDirector::xbin2, &GameDirector::xheisiA2,
    &GameDirector::xsmkA2, &GameDirector::xtobira3, &GameDirector::xnobu3, &GameDirector::xtukue2,
    &GameDirector::xnobuKAGI3, &GameDirector::xBLUEbo, &GameDirector::xteble4, &GameDirector::xbook4,
    &GameDirector::xteS4, &GameDirector::xdoor4, &GameDirector::xdoornobu4, &GameDirector::xNbo4S1,
    &GameDirector::xNbo4S2, &GameDirector::xNbo4U1, &GameDirector::xNbo4U2, &GameDirector::xNbo4S3,
    &GameDirector::xnobuKAI, &GameDirector::xbed4, &GameDirector::xbedonL4, &GameDirector::xe4,
    &GameDirector::xhako4, &GameDirector::xapple4, &GameDirector::xeURA4, &GameDirector::xfire4,
    &GameDirector::xcup4, &GameDirector::xtenjo4, &GameDirector::xdanro4, &GameDirector::xHboR4,
    &GameDirector::xHboL4, &GameDirector::xHboS4, &GameDirector::xcupOFF4, &GameDirector::xcupON4,
    &GameDirector::xHboU4, &GameDirector::xten4, &GameDirector::xhasigo4, &GameDirector::xheisiC4,
    &GameDirector::xsmk4, &GameDirector::xbordMEMO4, &GameDirector::xbord4, &GameDirector::xmjh4,
    &GameDirector::xTPboSR, &GameDirector::xTPboSL, &GameDirector::xTPboUR, &GameDirector::xTPboUL,
    &GameDirector::xtenMEMO4, &GameDirector::xtenTOBIRA4, &GameDirector::xtenPASS4,
};

const ObjectField kHotspotClearing[] = {
    &GameDirector::roukaS1, &GameDirector::roukaL1, &GameDirector::OtobiraKAI1, &GameDirector::hebi1,
    &GameDirector::QneziL1, &GameDirector::QneziR1, &GameDirector::Qana1, &GameDirector::sod1,
    &GameDirector::reba1, &GameDirector::heisiD1, &GameDirector::rebaON1, &GameDirector::mirror,
    &GameDirector::Mcard, &GameDirector::McardD, &GameDirector::saku1, &GameDirector::Qsita1,
    &GameDirector::Ltobira, &GameDirector::Lkey, &GameDirector::Loku, &GameDirector::Loku00,
    &GameDirector::Que1, &GameDirector::kaidan1, &GameDirector::tobira1, &GameDirector::Ktobira1,
    &GameDirector::KtobiraOP1, &GameDirector::nobu1, &GameDirector::kabin1, &GameDirector::isu1,
    &GameDirector::kaiL1, &GameDirector::kiroBO, &GameDirector::kabinS1, &GameDirector::kabinR1,
    &GameDirector::kabinL1, &GameDirector::isuLa1, &GameDirector::isuLb1, &GameDirector::isuRa1,
    &GameDirector::isuRb1, &GameDirector::litBbo, &GameDirector::litYbo, &GameDirector::litRbo,
    &GameDirector::litWbo, &GameDirector::hakoRm1, &GameDirector::hakoRm2, &GameDirector::hakoRm3,
    &GameDirector::hakoRm4, &GameDirector::hakoLboA1, &GameDirector::hakoLboB1, &GameDirector::hakoLboC1,
    &GameDirector::hakoLboSET, &GameDirector::hakoSbo1no1, &GameDirector::hakoSbo1no2,
    &GameDirector::hakoSbo1no3, &GameDirector::hakoSbo2no1, &GameDirector::hakoSbo2no2,
    &GameDirector::hakoSbo2no3, &GameDirector::hakoSbo3no1, &GameDirector::hakoSbo3no2,
    &GameDirector::hakoSbo3no3, &GameDirector::hakoNOBU, &GameDirector::isuSbo, &GameDirector::coin1,
    &GameDirector::hako1OPyou, &GameDirector::isuANGO, &GameDirector::suiZEN1, &GameDirector::jiyagu1,
    &GameDirector::heisi2MARK, &GameDirector::kaiRbo, &GameDirector::heisi2MHbo, &GameDirector::book,
    &GameDirector::bookOFF, &GameDirector::bookON, &GameDirector::bin2, &GameDirector::heisiA2,
    &GameDirector::smkA2, &GameDirector::tobira3, &GameDirector::nobu3, &GameDirector::tukue2,
    &GameDirector::nobuKAGI3, &GameDirector::BLUEbo, &GameDirector::teble4, &GameDirector::book4,
    &GameDirector::teS4, &GameDirector::door4, &GameDirector::doornobu4, &GameDirector::Nbo4S1,
    &GameDirector::Nbo4S2, &GameDirector::Nbo4U1, &GameDirector::Nbo4U2, &GameDirector::Nbo4S3,
    &GameDirector::nobuKAI, &GameDirector::bed4, &GameDirector::bedonL4, &GameDirector::e4,
    &GameDirector::hako4, &GameDirector::apple4, &GameDirector::eURA4, &GameDirector::fire4,
    &GameDirector::cup4, &GameDirector::tenjo4, &GameDirector::danro4, &GameDirector::HboR4,
    &GameDirector::HboL4, &GameDirector::HboS4, &GameDirector::cupOFF4, &GameDirector::cupON4,
    &GameDirector::HboU4, &GameDirector::ten4, &GameDirector::hasigo4, &GameDirector::heisiC4,
    &GameDirector::smk4, &GameDirector::bordMEMO4, &GameDirector::bord4, &GameDirector::mjh4,
    &GameDirector::TPboSR, &GameDirector::TPboSL, &GameDirector::TPboUR, &GameDirector::TPboUL,
    &GameDirector::tenMEMO4, &GameDirector::tenTOBIRA4, &GameDirector::tenPASS4, &GameDirector::LbaCOMEw,
    &GameDirector::LbaOK, &GameDirector::NOda, &GameDirector::LBAbo, &GameDirector::LBAbo2,
    &GameDirector::YYR, &GameDirector::YYL, &GameDirector::YYU, &GameDirector::YYS, &GameDirector::TPlaSR,
    &GameDirector::TPlaSL, &GameDirector::TPlaUL, &GameDirector::TPlaUR, &GameDirector::hakoRbo1,
    &GameDirector::hakoRbo2, &GameDirector::hakoRbo3, &GameDirector::hakoRbo4, &GameDirector::hakoS1no1,
    &GameDirector::hakoS1no2, &GameDirector::hakoS1no3, &GameDirector::hakoS2no1, &GameDirector::hakoS2no2,
    &GameDirector::hakoS2no3, &GameDirector::hakoS3no1, &GameDirector::hakoS3no2, &GameDirector::hakoS3no3,
};

const ObjectField kOverlayClearing[] = {
    &GameDirector::GAbord4, &GameDirector::GAbordMEMO4, &GameDirector::GAtenMEMO4, &GameDirector::GAtenMJH4,
    &GameDirector::GAten, &GameDirector::GAhasigo, &GameDirector::GAneziR1, &GameDirector::GAneziL1,
    &GameDirector::GAbin2, &GameDirector::GALkey, &GameDirector::GAroukaXX, &GameDirector::GAsss,
    &GameDirector::GAhhkao, &GameDirector::GABLUEbo, &GameDirector::GABLUEboZ, &GameDirector::GAsakuOP1,
    &GameDirector::GAsod1, &GameDirector::gaLS, &GameDirector::hakoS1no1, &GameDirector::hakoS1no2,
    &GameDirector::hakoS1no3, &GameDirector::hakoS2no1, &GameDirector::hakoS2no2, &GameDirector::hakoS2no3,
    &GameDirector::hakoS3no1, &GameDirector::hakoS3no2, &GameDirector::hakoS3no3, &GameDirector::hakoRbo1,
    &GameDirector::hakoRbo2, &GameDirector::hakoRbo3, &GameDirector::hakoRbo4, &GameDirector::hakoSm6,
    &GameDirector::hakoSm1, &GameDirector::hakoSm2, &GameDirector::hakoSm3, &GameDirector::hakoSm4,
    &GameDirector::hakoSm5, &GameDirector::hakoLm1, &GameDirector::hakoLm2, &GameDirector::hakoLm3,
    &GameDirector::GAapple, &GameDirector::OTPm1, &GameDirector::OTPm2, &GameDirector::OTPm3,
    &GameDirector::OTPm4, &GameDirector::OTPm5, &GameDirector::OTPm6, &GameDirector::OTPans,
    &GameDirector::GAbox, &GameDirector::GAfire, &GameDirector::isuR, &GameDirector::isuL,
    &GameDirector::bo2A, &GameDirector::bo2B, &GameDirector::bo2C, &GameDirector::bo1A, &GameDirector::bo1B,
    &GameDirector::bo1C, &GameDirector::bo3A, &GameDirector::bo3B, &GameDirector::bo3C,
    &GameDirector::GAsuido,
};
// clang-format on

}  // namespace

std::span<const ButtonField> lockSet() { return kLockSet; }
std::span<const ObjectField> hotspotClearingSet() { return kHotspotClearing; }
std::span<const ObjectField> overlayClearingSet() { return kOverlayClearing; }

void GameDirector::boOFF() {
    SAVE();
    for (ButtonField b : kLockSet) (this->*b)->setInteractable(false);
}

void GameDirector::boON() {
    SAVE();
    for (ButtonField b : kLockSet) (this->*b)->setInteractable(true);
}

void GameDirector::bokesi() {
    SAVE();
    hazimekara->hide();
    TAIboOFF();
    for (ObjectField o : kHotspotClearing) (this->*o)->hide();
}

void GameDirector::gazouKESI() {
    for (ObjectField o : kOverlayClearing) (this->*o)->hide();
}

void GameDirector::TAIboOFF() {
    for (SceneObject* o : {SNS, start, hazimekara, TBK, hKOUKOU, ReviewBO}) o->hide();
}

void GameDirector::boxEN() {
    for (int k = 0; k < 7; ++k) slotButton(k)->setInteractable(false);
}

void GameDirector::boxENon() {
    for (int k = 0; k < 7; ++k) slotButton(k)->setInteractable(true);
}

}  // namespace mansion
