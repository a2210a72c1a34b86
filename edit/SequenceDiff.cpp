#include "edit/SequenceDiff.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

struct Range
{
    int xoff, xlim, yoff, ylim;
};

struct Point
{
    int x, y;
};

// One comparison: the sequences, the furthest x reached on each diagonal (k = x - y) by the
// forward and the backward search, shared by every sub-problem, and the flags to fill.
class Search
{
public:
    Search(const std::vector<int> &a, const std::vector<int> &b, std::vector<char> &changedA,
           std::vector<char> &changedB)
        : m_a(a), m_b(b), m_changedA(changedA), m_changedB(changedB),
          m_forward(a.size() + b.size() + 3), m_backward(a.size() + b.size() + 3),
          m_offset(int(b.size()) + 1),
          m_costLimit(SequenceDiff::costLimit((long long)a.size() + (long long)b.size()))
    {}

    // Narrows the range to its differing middle; the number of items settled on the way.
    long long trim(Range &r) const
    {
        const int xoff = r.xoff;
        const int xlim = r.xlim;
        while (r.xoff < r.xlim && r.yoff < r.ylim && m_a[r.xoff] == m_b[r.yoff]) {
            ++r.xoff;
            ++r.yoff;
        }
        while (r.xoff < r.xlim && r.yoff < r.ylim && m_a[r.xlim - 1] == m_b[r.ylim - 1]) {
            --r.xlim;
            --r.ylim;
        }
        return 2LL * ((r.xoff - xoff) + (xlim - r.xlim));
    }

    void markA(int from, int to)
    {
        std::fill(m_changedA.begin() + from, m_changedA.begin() + to, 1);
    }
    void markB(int from, int to)
    {
        std::fill(m_changedB.begin() + from, m_changedB.begin() + to, 1);
    }

    // A point on an edit path of r (trimmed, neither side empty) that splits it in two;
    // false only when cancelled.
    bool middle(const Range &r, Point *split, const SequenceDiff::Control *control);

private:
    int &fd(int k) { return m_forward[size_t(k + m_offset)]; }
    int &bd(int k) { return m_backward[size_t(k + m_offset)]; }
    Point furthest(const Range &r, int fmin, int fmax, int bmin, int bmax);

    const std::vector<int> &m_a;
    const std::vector<int> &m_b;
    std::vector<char> &m_changedA;
    std::vector<char> &m_changedB;
    std::vector<int> m_forward;
    std::vector<int> m_backward;
    int m_offset;
    int m_costLimit;
};

bool Search::middle(const Range &r, Point *split, const SequenceDiff::Control *control)
{
    const int dmin = r.xoff - r.ylim; // the lowest and highest diagonal inside r
    const int dmax = r.xlim - r.yoff;
    const int fmid = r.xoff - r.yoff; // where each search starts
    const int bmid = r.xlim - r.ylim;
    const bool odd = ((fmid - bmid) & 1) != 0; // the searches meet on a forward step
    int fmin = fmid;
    int fmax = fmid;
    int bmin = bmid;
    int bmax = bmid;
    fd(fmid) = r.xoff;
    bd(bmid) = r.xlim;

    for (int cost = 1;; ++cost) {
        if (control && control->cancelled.load(std::memory_order_relaxed))
            return false;

        // One more step forward on every diagonal of the right parity. A diagonal outside
        // what the last step reached reads as unreachable (-1).
        if (fmin > dmin)
            fd(--fmin - 1) = -1;
        else
            ++fmin;
        if (fmax < dmax)
            fd(++fmax + 1) = -1;
        else
            --fmax;
        for (int k = fmax; k >= fmin; k -= 2) {
            const int fromBelow = fd(k - 1);
            const int fromAbove = fd(k + 1);
            int x = fromBelow >= fromAbove ? fromBelow + 1 : fromAbove;
            int y = x - k;
            while (x < r.xlim && y < r.ylim && m_a[size_t(x)] == m_b[size_t(y)]) {
                ++x;
                ++y;
            }
            fd(k) = x;
            if (odd && bmin <= k && k <= bmax && bd(k) <= x) {
                *split = {x, y};
                return true;
            }
        }

        // And one step backward; out of reach here is INT_MAX.
        if (bmin > dmin)
            bd(--bmin - 1) = INT_MAX;
        else
            ++bmin;
        if (bmax < dmax)
            bd(++bmax + 1) = INT_MAX;
        else
            --bmax;
        for (int k = bmax; k >= bmin; k -= 2) {
            const int fromBelow = bd(k - 1);
            const int fromAbove = bd(k + 1);
            int x = fromBelow < fromAbove ? fromBelow : fromAbove - 1;
            int y = x - k;
            while (x > r.xoff && y > r.yoff && m_a[size_t(x - 1)] == m_b[size_t(y - 1)]) {
                --x;
                --y;
            }
            bd(k) = x;
            if (!odd && fmin <= k && k <= fmax && x <= fd(k)) {
                *split = {x, y};
                return true;
            }
        }

        if (cost >= m_costLimit) {
            *split = furthest(r, fmin, fmax, bmin, bmax);
            return true;
        }
    }
}

// The point either search has carried furthest from its own corner, measured in items of
// both sequences; a split there leaves the rest to the smaller sub-problem.
Point Search::furthest(const Range &r, int fmin, int fmax, int bmin, int bmax)
{
    int forwardBest = -1;
    int forwardX = r.xoff;
    for (int k = fmax; k >= fmin; k -= 2) {
        int x = std::min(fd(k), r.xlim);
        int y = x - k;
        if (y > r.ylim) {
            x = r.ylim + k;
            y = r.ylim;
        }
        if (x + y > forwardBest) {
            forwardBest = x + y;
            forwardX = x;
        }
    }
    int backwardBest = INT_MAX;
    int backwardX = r.xlim;
    for (int k = bmax; k >= bmin; k -= 2) {
        int x = std::max(r.xoff, bd(k));
        int y = x - k;
        if (y < r.yoff) {
            x = r.yoff + k;
            y = r.yoff;
        }
        if (x + y < backwardBest) {
            backwardBest = x + y;
            backwardX = x;
        }
    }
    if ((r.xlim + r.ylim) - backwardBest < forwardBest - (r.xoff + r.yoff))
        return {forwardX, forwardBest - forwardX};
    return {backwardX, backwardBest - backwardX};
}

} // namespace

int SequenceDiff::costLimit(long long items)
{
    return std::max(4096, int(2 * std::sqrt(double(items + 3))));
}

bool SequenceDiff::compare(const std::vector<int> &a, const std::vector<int> &b,
                           std::vector<char> *changedA, std::vector<char> *changedB,
                           Control *control, int firstPermille, int lastPermille)
{
    changedA->assign(a.size(), 0);
    changedB->assign(b.size(), 0);
    Search search(a, b, *changedA, *changedB);
    const long long total = std::max<long long>(1, (long long)a.size() + (long long)b.size());
    long long settled = 0;
    const auto report = [&](long long items) {
        settled += items;
        if (control)
            control->permille.store(firstPermille + int((lastPermille - firstPermille) *
                                                        std::min(settled, total) / total),
                                    std::memory_order_relaxed);
    };

    // Sub-problems wait on a stack of their own: a run of uneven splits goes deeper than the
    // call stack would like.
    std::vector<Range> pending{{0, int(a.size()), 0, int(b.size())}};
    while (!pending.empty()) {
        if (control && control->cancelled.load(std::memory_order_relaxed))
            return false;
        Range r = pending.back();
        pending.pop_back();
        long long settledHere = search.trim(r);
        if (r.xoff == r.xlim || r.yoff == r.ylim) {
            search.markA(r.xoff, r.xlim);
            search.markB(r.yoff, r.ylim);
            settledHere += (r.xlim - r.xoff) + (r.ylim - r.yoff);
            report(settledHere);
            continue;
        }
        report(settledHere);
        Point split{};
        if (!search.middle(r, &split, control))
            return false;
        pending.push_back({split.x, r.xlim, split.y, r.ylim});
        pending.push_back({r.xoff, split.x, r.yoff, split.y});
    }
    if (control)
        control->permille.store(lastPermille, std::memory_order_relaxed);
    return true;
}
