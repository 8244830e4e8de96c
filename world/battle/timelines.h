// The battle's timelines as data: every delayed call a handler or step issues at once, with its
// delay in milliseconds. The stop lists are derived from these tables, so a step added to a
// timeline is cancelled with it.
#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>

#include "director/game_director.h"

namespace mansion::battle {

using S = Step;

template <size_t A, size_t B>
constexpr std::array<Cue, A + B> join(const std::array<Cue, A>& a, const std::array<Cue, B>& b) {
    std::array<Cue, A + B> out{};
    for (size_t i = 0; i < A; ++i) out[i] = a[i];
    for (size_t i = 0; i < B; ++i) out[A + i] = b[i];
    return out;
}

// clang-format off

// Yes on the prompt: the opening cut-scene (LBAop12 comes from LBAop11).
inline constexpr auto kOpening = std::to_array<Cue>({
    {1000, S::LBAop1}, {1100, S::MEDUkoeX1}, {1500, S::LBAop2}, {4400, S::LBAop3}, {4500, S::MEDUkoeX2},
    {4700, S::LBAopKURO}, {4750, S::LBAop4}, {5050, S::LBAopKURO}, {5100, S::LBAop5}, {5400, S::LBAopKURO},
    {5450, S::LBAop6}, {5750, S::LBAopKURO}, {5800, S::LBAopEYE1}, {6000, S::LBAopEYE2}, {6100, S::LBAopEYE3},
    {6500, S::LBAopEYE2}, {8600, S::LBAopKURO}, {9100, S::LBAop7}, {10000, S::LBAopKURO}, {10200, S::LBAop8},
    {11200, S::LBAopKURO}, {11400, S::LBAop9}, {12400, S::LBAopKURO}, {12600, S::LBAop10}, {13100, S::LBAop11},
});

// One of Medusa's pages typed on the dialogue box; S2000M keeps the guide's portrait still.
inline constexpr auto kMedusaPage = std::to_array<Cue>({
    {100, S::S000}, {150, S::S001}, {200, S::S002}, {250, S::S003}, {300, S::S004}, {350, S::S005},
    {400, S::S006}, {450, S::S007}, {500, S::S008}, {550, S::S009}, {600, S::S010}, {650, S::S011},
    {700, S::S012}, {750, S::S013}, {800, S::S014}, {850, S::S015},
    {900, S::S2000M}, {950, S::S2001}, {1000, S::S2002}, {1050, S::S2003},
    {1150, S::S2004}, {1200, S::S2005}, {1250, S::S2006}, {1300, S::S2007}, {1350, S::S2008}, {1400, S::S2009},
    {1450, S::S2010}, {1500, S::S2011}, {1550, S::S2012}, {1600, S::S2013}, {1650, S::S2014}, {1700, S::S2015},
    {1700, S::DAMI},
});

// clang-format on

// OK on the start panel: Medusa's idle loop every 0.5 s for 15 s (2, 3, 2, 1, ...), then the timeout.
constexpr std::array<Cue, 31> makeItemWindow() {
    std::array<Cue, 31> out{};
    constexpr Step cycle[4] = {S::LBAtaiki1, S::LBAtaiki2, S::LBAtaiki3, S::LBAtaiki2};
    for (int k = 1; k <= 30; ++k) out[static_cast<size_t>(k - 1)] = {500 * k, cycle[k % 4]};
    out[30] = {15050, S::AnoLAST};
    return out;
}
inline constexpr auto kItemWindow = makeItemWindow();

// clang-format off

// The petrification after Medusa's gaze, shared by the first tap with the mirror or another item
// and by the timeout, from 1.18 s on.
inline constexpr auto kGazeEnd = std::to_array<Cue>({
    {1180, S::siro}, {1300, S::siro}, {1770, S::siro}, {1800, S::siro}, {1870, S::siro},
    {1320, S::LBAopKURO}, {1880, S::LBAopKURO},
    {1400, S::LBAkou8}, {1700, S::LBAkou9},
    {1780, S::LBAti1A},
    {1790, S::LBAkou10}, {1900, S::LBAkou10},
    {1850, S::LBAkou10A},
    {1950, S::LBAkou11}, {1990, S::LBAkou12}, {2000, S::LBAkou13}, {2020, S::LBAkou13L}, {2030, S::LBAkou13L2},
    {2050, S::LBAmeue1}, {2250, S::LBAmeue1}, {2600, S::LBAmeue1}, {3000, S::LBAmeue1},
    {2150, S::LBAmeue2}, {2400, S::LBAmeue2}, {2800, S::LBAmeue2},
    {3170, S::LBAkou14}, {3180, S::LBAkou14L},
    {3190, S::LBAkou15L}, {3230, S::LBAkou15L},
    {3200, S::LBAkou15L2}, {3240, S::LBAkou15L2}, {3270, S::LBAkou15L2},
    {3210, S::siro}, {3250, S::siro}, {3290, S::siro},
    {3220, S::LBAopKURO}, {3260, S::LBAopKURO}, {3280, S::LBAopKURO},
    {3250, S::LBAop1xxx},
    {3280, S::komeCb},
    {3300, S::LBAme6}, {3400, S::LBAme5}, {3500, S::LBAme4}, {3600, S::LBAme3}, {3700, S::LBAme2}, {3800, S::LBAme1},
    {3900, S::LBAme6}, {4000, S::LBAme5}, {4100, S::LBAme4}, {4200, S::LBAme3}, {4300, S::LBAme2}, {4400, S::LBAme1},
    {4450, S::siro}, {4550, S::siro},
    {4500, S::LBAopKURO}, {6400, S::LBAopKURO},
    {4570, S::LBAti2},
    {4600, S::LBAme99},
    {6350, S::DAMI},
    {6500, S::BAmonitaonxZ02},
    {7600, S::BAmonitaonxZ03},
});

// First tap with any other item: Medusa strikes, then her gaze.
inline constexpr auto kStrikeStart = std::to_array<Cue>({
    {50, S::LBAkou0}, {100, S::LBAkou1}, {150, S::LBAkou2}, {800, S::LBAkou1},
    {110, S::TBK001timekou},
    {1000, S::LBAtaiki2},
    {1040, S::LBAkou3}, {1080, S::LBAkou4}, {1120, S::LBAkou5}, {1160, S::LBAkou6},
    {1200, S::LBAkou7}, {1340, S::LBAkou7},
    {1280, S::LBAkou7A},
    {1760, S::LBAti2},
});

// The timeout: the strike's first five calls are empty steps at the same times.
inline constexpr auto kTimeoutStart = std::to_array<Cue>({
    {50, S::DAMI}, {100, S::DAMI}, {110, S::DAMI}, {150, S::DAMI}, {800, S::DAMI},
    {1000, S::LBAtaiki2},
    {1040, S::LBAkou3}, {1080, S::LBAkou4}, {1120, S::LBAkou5}, {1160, S::LBAkou6},
    {1200, S::LBAkou7}, {1340, S::LBAkou7},
    {1280, S::LBAkou7A},
    {1760, S::LBAti2},
});

// First tap with the mirror: it breaks in Medusa's gaze.
inline constexpr auto kMirrorStart = std::to_array<Cue>({
    {100, S::LBAmira1}, {400, S::LBAmira2}, {700, S::LBAmira1}, {1000, S::LBAmira2},
    {1040, S::LBAmira3}, {1080, S::LBAmira4}, {1120, S::LBAmira5}, {1160, S::LBAmira6},
    {1200, S::LBAmira7}, {1340, S::LBAmira7},
    {1210, S::LBAti1B},
    {1280, S::LBAmira7A},
    {1350, S::LBAti2},
    {1760, S::DAMI},
});

// clang-format on

inline constexpr auto kTimeout = join(kTimeoutStart, kGazeEnd);
inline constexpr auto kTimeline2 = join(kMirrorStart, kGazeEnd);
inline constexpr auto kTimeline3 = join(kStrikeStart, kGazeEnd);

// clang-format off

// Timeline 1, first tap with the sword; LBAbo2 is up from 6.5 s to 11.45 s.
inline constexpr auto kTimeline1 = std::to_array<Cue>({
    {100, S::LBAsod1}, {150, S::LBAsod2}, {200, S::LBAsod3}, {240, S::LBAsod4}, {280, S::LBAsod5},
    {550, S::LBAsodB1}, {600, S::LBAsodB2}, {650, S::LBAsodB3}, {700, S::LBAsodB4}, {750, S::LBAsodB5},
    {800, S::LBAsodB6},
    {810, S::LBAsodB6x1}, {820, S::LBAsodB6x2}, {830, S::LBAsodB6x25}, {840, S::LBAsodB6x3},
    {850, S::LBAsodB7}, {900, S::LBAsodB8}, {1000, S::LBAsodB9}, {1050, S::LBAsodB10}, {1100, S::LBAsodB11},
    {1150, S::LBAsodB12}, {1200, S::LBAsodB13}, {1250, S::LBAsodB14}, {1300, S::LBAsodB15}, {1350, S::LBAsodB16},
    {1400, S::LBAsodB17}, {1450, S::LBAsodB18}, {1550, S::LBAsodB19}, {1600, S::LBAsodB20}, {1650, S::LBAsodB21},
    {1670, S::siro}, {1730, S::siro},
    {1690, S::LBAopKURO}, {1740, S::LBAopKURO},
    {1700, S::LBAsodB22}, {1720, S::LBAsodB22Y2},
    {1750, S::LBAop1xxx},
    {1780, S::komeCa1},
    {2700, S::LBAsodB24S}, {4700, S::LBAsodB24S},
    {3700, S::LBAsodB24}, {5700, S::LBAsodB24},
    {4500, S::komeCa2},
    {6400, S::LBAsodB25}, {6430, S::LBAsodB26}, {6480, S::LBAsodB27},
    {6500, S::nEFEh0},
    {6800, S::nEFEh1}, {7200, S::nEFEh1}, {7600, S::nEFEh1}, {8000, S::nEFEh1}, {8400, S::nEFEh1}, {8800, S::nEFEh1},
    {9200, S::nEFEh1}, {9600, S::nEFEh1}, {10000, S::nEFEh1}, {10400, S::nEFEh1}, {10800, S::nEFEh1}, {11200, S::nEFEh1},
    {7000, S::nEFEh2}, {7400, S::nEFEh2}, {7800, S::nEFEh2}, {8200, S::nEFEh2}, {8600, S::nEFEh2}, {9000, S::nEFEh2},
    {9400, S::nEFEh2}, {9800, S::nEFEh2}, {10200, S::nEFEh2}, {10600, S::nEFEh2}, {11000, S::nEFEh2}, {11400, S::nEFEh2},
    {9250, S::DAMI}, {10250, S::DAMI}, {11250, S::DAMI}, {12250, S::DAMI}, {13250, S::DAMI},
    {11450, S::LBAsodB28},
    {11500, S::LBAsodB29}, {11540, S::LBAsodB29}, {11570, S::LBAsodB29}, {11590, S::LBAsodB29},
    {11510, S::siro}, {11550, S::siro},
    {11520, S::LBAopKURO}, {11560, S::LBAopKURO}, {11580, S::LBAopKURO},
    {11530, S::LBAsodB28x},
    {11600, S::nEFEme6}, {11700, S::nEFEme5}, {11800, S::nEFEme4}, {11900, S::nEFEme3}, {12000, S::nEFEme2},
    {12100, S::nEFEme1},
    {12200, S::nEFEme6}, {12300, S::nEFEme5}, {12400, S::nEFEme4}, {12500, S::nEFEme3}, {12600, S::nEFEme2},
    {12700, S::nEFEme1},
    {12750, S::siro}, {12850, S::siro},
    {12750, S::EFEkesi},
    {12800, S::LBAopKURO}, {14700, S::LBAopKURO},
    {12900, S::LBAme99n},
    {14800, S::BAmonitaonxZ02},
    {15900, S::BAmonitaonxZ03},
});

// Second tap with the sword: it does not reach her.
inline constexpr auto kTimeline4 = std::to_array<Cue>({
    {50, S::LBACs0X}, {100, S::LBACs0},
    {510, S::siro}, {550, S::siro},
    {520, S::LBAkou14Lxx},
    {530, S::LBACs1},
    {540, S::LBACs2}, {570, S::LBACs2}, {590, S::LBACs2},
    {560, S::LBAopKURO}, {580, S::LBAopKURO}, {1800, S::LBAopKURO}, {3700, S::LBAopKURO},
    {600, S::nEFEme6}, {700, S::nEFEme5}, {800, S::nEFEme4}, {900, S::nEFEme3}, {1000, S::nEFEme2}, {1100, S::nEFEme1},
    {1200, S::nEFEme6}, {1300, S::nEFEme5}, {1400, S::nEFEme4}, {1500, S::nEFEme3}, {1600, S::nEFEme2},
    {1700, S::nEFEme1},
    {1750, S::siroC}, {1850, S::siroC},
    {1900, S::LBAme99s},
    {3650, S::DAMI},
    {3800, S::BAmonitaonxZ02},
    {4900, S::BAmonitaonxZ03},
});

// Second tap with any other item: struck, then the gaze.
inline constexpr auto kTimeline5 = std::to_array<Cue>({
    {200, S::LBACn0},
    {310, S::LBACn1}, {530, S::LBACn1},
    {520, S::LBAopKURO}, {580, S::LBAopKURO}, {1800, S::LBAopKURO}, {3700, S::LBAopKURO},
    {540, S::LBACn2}, {570, S::LBACn2}, {590, S::LBACn2},
    {550, S::siro}, {1850, S::siro},
    {560, S::LBAkou14Lxx},
    {600, S::nEFEme6}, {700, S::nEFEme5}, {800, S::nEFEme4}, {900, S::nEFEme3}, {1000, S::nEFEme2}, {1100, S::nEFEme1},
    {1200, S::nEFEme6}, {1300, S::nEFEme5}, {1400, S::nEFEme4}, {1500, S::nEFEme3}, {1600, S::nEFEme2},
    {1700, S::nEFEme1},
    {1500, S::TBK001timekou2},
    {1750, S::siroC},
    {1900, S::LBAme99n},
    {3650, S::DAMI},
    {3800, S::BAmonitaonxZ02},
    {4900, S::BAmonitaonxZ03},
});

// Second tap with the mirror: her gaze comes back at her. The victory.
inline constexpr auto kTimeline6 = std::to_array<Cue>({
    {200, S::LBACm1}, {530, S::LBACm1},
    {510, S::siro}, {550, S::siro}, {1750, S::siro}, {1760, S::siro},
    {520, S::LBAkou14Lxx}, {8450, S::LBAkou14Lxx},
    {540, S::LBACm2}, {570, S::LBACm2}, {590, S::LBACm2},
    {560, S::LBAopKURO}, {580, S::LBAopKURO}, {1740, S::LBAopKURO},
    {600, S::nEFEmeM6}, {700, S::nEFEmeM5}, {800, S::nEFEmeM4}, {900, S::nEFEmeM3}, {1000, S::nEFEmeM2},
    {1100, S::nEFEmeM1},
    {1200, S::nEFEmeM6}, {1300, S::nEFEmeM5}, {1400, S::nEFEmeM4}, {1500, S::nEFEmeM3}, {1600, S::nEFEmeM2},
    {1700, S::nEFEmeM1},
    {1780, S::LBAxxxL},
    {1900, S::komeCa3A}, {2500, S::komeCa3B}, {3000, S::komeCa3C}, {4000, S::komeCa3D},
    {2000, S::LBAkou13L2},
    {2500, S::EFEmiraMM2}, {4500, S::EFEmiraMM2}, {6500, S::EFEmiraMM2}, {8500, S::EFEmiraMM2},
    {3500, S::EFEmiraMM1}, {5500, S::EFEmiraMM1}, {7500, S::EFEmiraMM1},
    {6000, S::komeCa4},
    {8500, S::komeCa5},
    {8500, S::EFEmiraLL1}, {9200, S::EFEmiraLL1}, {9900, S::EFEmiraLL1},
    {8700, S::EFEmiraLL2}, {9400, S::EFEmiraLL2}, {10100, S::EFEmiraLL2},
    {8900, S::EFEmiraLL3}, {9600, S::EFEmiraLL3},
    {8600, S::LLL1XX}, {9300, S::LLL2XX}, {10400, S::LLL3XX},
    {8700, S::LBAga030},
    {8900, S::LBAga031}, {9700, S::LBAga031}, {10200, S::LBAga031},
    {9100, S::LBAga032}, {9400, S::LBAga032}, {10000, S::LBAga032},
    {9300, S::LBAgaWWW}, {9900, S::LBAgaWWW}, {10400, S::LBAgaWWW},
    {10300, S::LBAgaWWWm},
    {12500, S::LBAowari},
    {13000, S::XXowari},
});

// clang-format on

// The distinct steps of some tables, in first-seen order; `map` may rename a step or drop it.
template <size_t Cap>
struct StepSet {
    std::array<Step, Cap> steps{};
    size_t count = 0;
    size_t cancels = 0;  // calls covered, repetitions included
    constexpr bool contains(Step s) const {
        for (size_t i = 0; i < count; ++i)
            if (steps[i] == s) return true;
        return false;
    }
    constexpr std::span<const Step> names() const { return {steps.data(), count}; }
};

constexpr std::optional<Step> keep(Step s) { return s; }

template <size_t Cap, typename Map = std::optional<Step> (*)(Step)>
constexpr StepSet<Cap> distinctSteps(std::initializer_list<std::span<const Cue>> tables, Map map = keep) {
    StepSet<Cap> out{};
    for (std::span<const Cue> table : tables)
        for (const Cue& c : table) {
            const std::optional<Step> s = map(c.step);
            if (!s) continue;
            ++out.cancels;
            if (!out.contains(*s)) out.steps[out.count++] = *s;
        }
    return out;
}

// What the second tap stops: the timeout, the opening and all three first-tap timelines.
inline constexpr auto kStopB0 = distinctSteps<357>({kTimeout, kOpening, kTimeline1, kTimeline2, kTimeline3});

// The same kind of list for the second tap's timelines, with its two differences kept: LBACs0
// where timeline 4 has LBACs0X, and no TBK001timekou2. Nothing calls it.
constexpr std::optional<Step> stopC0Name(Step s) {
    if (s == Step::LBACs0X) return Step::LBACs0;
    if (s == Step::TBK001timekou2) return std::nullopt;
    return s;
}
inline constexpr auto kStopC0 = distinctSteps<127>({kTimeline4, kTimeline5, kTimeline6}, stopC0Name);

// The item window's own stop list: the idle loop and the timeout.
inline constexpr auto kStopA0 = distinctSteps<31>({kItemWindow});

static_assert(kOpening.size() == 25 && kItemWindow.size() == 31 && kTimeout.size() == 75);
static_assert(kTimeline1.size() == 107 && kTimeline2.size() == 75 && kTimeline3.size() == 75);
static_assert(kTimeline4.size() == 31 && kTimeline5.size() == 31 && kTimeline6.size() == 65);
static_assert(kStopB0.cancels == 357 && kStopB0.count == 120);
static_assert(kStopC0.cancels == 126 && kStopC0.count == 52);
static_assert(kStopA0.count == 4);

}  // namespace mansion::battle
