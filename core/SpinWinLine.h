#pragma once
// One evaluated win of a spin. The records of a spin form the machine's win list: counted specials first, then
// the line wins. Fixed-size members keep a record free of heap memory, so a list can be refilled spin after spin
// without allocating.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "core/CardType.h"

// A short array with its length: the rows of a payline, the cards of a line win.
template <class T, int N>
class SmallArray {
public:
    SmallArray() = default;
    SmallArray(std::initializer_list<T> values) {
        for (const T& v : values) push_back(v);
    }
    void push_back(const T& v) {
        if (size_ < N) items_[size_++] = v;
    }
    void clear() { size_ = 0; }
    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& operator[](int i) const { return items_[i]; }
    T& operator[](int i) { return items_[i]; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }
    bool operator==(const SmallArray& o) const { return size_ == o.size_ && std::equal(begin(), end(), o.begin()); }

private:
    std::array<T, N> items_{};
    int size_ = 0;
};

// A display card of the window: its column and its window row; the reel column shows it as card row + 1
// (card 0 is the one above the window).
struct CardPosition {
    int column = 0;
    int row = 0;
    int Card() const { return row + 1; }
    bool operator==(const CardPosition&) const = default;
};

struct SpinWinLine {
    int32_t WinNum = 0;
    CardType WinType = CardType::None;
    ABType _ABType = ABType::A;
    SmallArray<int32_t, 6> WinLine;
    float WinMultiple = 0;
    bool Positive = true;
    SmallArray<CardPosition, 6> listWinCard;

    SpinWinLine() = default;
    SpinWinLine(CardType type, int num) : WinNum(num), WinType(type) {}
};
