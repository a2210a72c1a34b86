#pragma once

#include <atomic>
#include <vector>

// Which items of two sequences of numbers are left out of a longest common subsequence:
// Myers' O(ND) difference algorithm, searching from both ends at once in linear space, and
// splitting each problem at the point where the two searches meet.
//
// The result is a shortest edit script unless a stretch is too expensive: once the search of
// one problem has gone past costLimit() steps without the two ends meeting, it splits at the
// furthest point either end has reached instead. That keeps long stretches without common
// items near linear time, at the price of a few more changed items there.
class SequenceDiff
{
public:
    // A stop request and the progress of a comparison, shared with another thread.
    struct Control
    {
        std::atomic<bool> cancelled{false};
        std::atomic<int> permille{0};
    };

    // changedA and changedB are filled with one flag per item (non-zero: not common).
    // Progress goes from firstPermille to lastPermille. False when cancelled.
    static bool compare(const std::vector<int> &a, const std::vector<int> &b,
                        std::vector<char> *changedA, std::vector<char> *changedB,
                        Control *control = nullptr, int firstPermille = 0, int lastPermille = 1000);

    // The number of search steps after which a problem of this many items splits at its
    // furthest point: about twice the square root, and never below 4096.
    static int costLimit(long long items);
};
