// The flat table against std::unordered_map under a long random run of entries, look-ups
// and removals over a small range of keys (the zero key among them), so that probe runs
// collide, wrap around the end of the array and are closed up by removals.

#include "core/FlatHashMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <unordered_map>

namespace {

template <class TKey>
void CheckSame(const TFlatHashMap<TKey, int>& iMap, const std::unordered_map<TKey, int>& iReference)
{
    ASSERT_EQ(iMap.size(), static_cast<std::ptrdiff_t>(iReference.size()));
    std::map<TKey, int> seen;
    for (auto it = iMap.cbegin(); it != iMap.cend(); ++it)
        ASSERT_TRUE(seen.emplace(it.key(), it.value()).second) << "an entry twice";
    ASSERT_EQ(seen.size(), iReference.size());
    for (const auto& [key, value] : iReference) {
        ASSERT_TRUE(iMap.contains(key));
        ASSERT_EQ(iMap.value(key, -1), value);
        ASSERT_EQ(seen.at(key), value);
    }
}

TEST(FlatHashMapTest, MatchesAStandardMapThroughEntriesAndRemovals)
{
    std::mt19937 random(157);
    TFlatHashMap<std::int64_t, int> map;
    std::unordered_map<std::int64_t, int> reference;
    std::uniform_int_distribution<std::int64_t> key(0, 90);
    std::uniform_int_distribution<int> action(0, 9);
    for (int step = 0; step < 40000; ++step) {
        const std::int64_t k = key(random);
        switch (action(random)) {
        case 0:
        case 1:
        case 2:
            map[k] += step;
            reference[k] += step;
            break;
        case 3:
        case 4:
            EXPECT_EQ(map.remove(k), reference.erase(k) == 1);
            break;
        case 5: {
            auto it = map.find(k);
            ASSERT_EQ(it != map.end(), reference.count(k) == 1);
            if (it != map.end()) {
                map.erase(it);
                reference.erase(k);
            }
            break;
        }
        case 6:
            if (step % 5000 == 6) {
                map.clear();
                reference.clear();
            }
            break;
        default:
            ASSERT_EQ(map.value(k, -1), reference.count(k) ? reference[k] : -1) << "key " << k;
        }
        if (step % 97 == 0)
            CheckSame(map, reference);
    }
    CheckSame(map, reference);
}

TEST(FlatHashMapTest, PointerKeysAndTheNullKeyAndMoves)
{
    int objects[64] {};
    TFlatHashMap<int*, int> map;
    map.reserve(10);
    std::unordered_map<int*, int> reference;
    for (int i = 0; i < 64; ++i) {
        map[&objects[i]] = i;
        reference[&objects[i]] = i;
    }
    map[nullptr] = -7;
    reference[nullptr] = -7;
    CheckSame(map, reference);
    for (int i = 0; i < 64; i += 3) {
        EXPECT_TRUE(map.remove(&objects[i]));
        reference.erase(&objects[i]);
    }
    EXPECT_FALSE(map.remove(&objects[0]));
    CheckSame(map, reference);

    TFlatHashMap<int*, int> taken = std::exchange(map, {});
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.contains(nullptr));
    EXPECT_EQ(map.cbegin(), map.cend());
    CheckSame(taken, reference);
    EXPECT_TRUE(taken.remove(nullptr));
    reference.erase(nullptr);
    CheckSame(taken, reference);
}

} // namespace
