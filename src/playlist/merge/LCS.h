#pragma once

// TLCS::LongestCommonSubsequence: a longest common subsequence of two lists under an
// equality the caller gives. The common head and tail are taken first, so the table of
// subsequence lengths ((|A|+1) x (|B|+1) integers) covers only the part between them; the
// walk back through it takes the element where both match, else steps back in the first
// list only when stepping back in the second would shorten the result. Every element of
// the result is the first list's. Pure computation, any thread.

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

class TLCS {
public:
    template <class T> using TComparer = std::function<bool(const T&, const T&)>;

    // Under the type's own ==.
    template <class T>
    static void LongestCommonSubsequence(
        const std::vector<T>& iList1, const std::vector<T>& iList2, std::vector<T>& oList)
    {
        LongestCommonSubsequence<T>(
            iList1, iList2, oList, [](const T& iA, const T& iB) { return iA == iB; });
    }

    template <class T>
    static void LongestCommonSubsequence(const std::vector<T>& iList1, const std::vector<T>& iList2,
        std::vector<T>& oList, const TComparer<T>& iComparer)
    {
        oList.clear();
        if (iList1.empty() || iList2.empty())
            return;
        std::size_t headA = 0;
        std::size_t headB = 0;
        std::size_t endA = iList1.size();
        std::size_t endB = iList2.size();
        while (headA < endA && headB < endB && iComparer(iList1[headA], iList2[headB])) {
            ++headA;
            ++headB;
        }
        while (headA < endA && headB < endB && iComparer(iList1[endA - 1], iList2[endB - 1])) {
            --endA;
            --endB;
        }
        oList.assign(iList1.begin(), iList1.begin() + static_cast<std::ptrdiff_t>(headA));
        const std::size_t n = endA - headA;
        const std::size_t m = endB - headB;
        if (n > 0 && m > 0) {
            const auto a = [&](std::size_t i) -> const T& { return iList1[headA + i]; };
            const auto b = [&](std::size_t j) -> const T& { return iList2[headB + j]; };
            const std::size_t width = m + 1;
            std::vector<int> c((n + 1) * width, 0);
            for (std::size_t i = 1; i <= n; ++i)
                for (std::size_t j = 1; j <= m; ++j)
                    c[i * width + j] = iComparer(a(i - 1), b(j - 1))
                        ? c[(i - 1) * width + j - 1] + 1
                        : std::max(c[i * width + j - 1], c[(i - 1) * width + j]);
            std::deque<T> middle;
            std::size_t i = n;
            std::size_t j = m;
            while (i > 0 && j > 0) {
                if (iComparer(a(i - 1), b(j - 1))) {
                    middle.push_front(a(i - 1));
                    --i;
                    --j;
                } else if (c[i * width + j - 1] < c[(i - 1) * width + j]) {
                    --i;
                } else {
                    --j;
                }
            }
            oList.insert(oList.end(), middle.begin(), middle.end());
        }
        oList.insert(oList.end(), iList1.begin() + static_cast<std::ptrdiff_t>(endA), iList1.end());
    }
};
