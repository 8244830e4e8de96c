#pragma once

namespace mansion::tables {

// The item-name table by item number.
inline constexpr const char* kItemNames[18] = {
    "ボタン１", "ボタン２", "ボタン３", "瓶１", "瓶２", "コイン",         "メモ", "りんご", "メモ",
    "瓶３",     "メモ",     "剣",       "メモ", "メモ", "マジックハンド", "メモ", "鏡",     "鍵",
};

inline constexpr const char* kEmptySlot = "空";
inline constexpr const char* kNoItem = "なし";
inline constexpr const char* kNoReport = "⓪";
inline constexpr const char* kStartSymbol = "Ω";
// Circled digits by report number, 0 for "no report".
inline constexpr const char* kCircled[7] = {"⓪", "①", "②", "③", "④", "⑤", "⑥"};

}  // namespace mansion::tables
