// The exposed-buffer list and the list stack: growth, insertion, removal, popping, sorting.
#include "core/BetterList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {
// Puts lists through their operations and checks both the elements in use and the raw buffer,
// because capacity and cleared slots show only in the latter. Items copies from begin to end,
// which covers the size elements and leaves out spare capacity. Each test builds its own lists, so
// the tests do not depend on their order.
template <class T> std::vector<T> Items(const BetterList<T>& l) {
    return std::vector<T>(l.begin(), l.end());
}
} // namespace

TEST(BetterList, GrowsTo32ThenDoublesOnTheAddThatFindsItFull) {
    BetterList<int> l;
    EXPECT_EQ(l.buffer, nullptr);
    EXPECT_EQ(l.BufferLength(), 0);
    for (int i = 0; i < 32; ++i) l.Add(i);
    EXPECT_EQ(l.BufferLength(), 32);
    // The 32 adds above fill the buffer exactly without growing it; this 33rd one finds it full
    // and doubles it.
    l.Add(32);
    EXPECT_EQ(l.BufferLength(), 64);
    EXPECT_EQ(l.size, 33);
    EXPECT_EQ(l[32], 32);
    EXPECT_EQ(l[0], 0);

    BetterList<int> sized(5);
    EXPECT_EQ(sized.BufferLength(), 5);
    EXPECT_EQ(sized.size, 0);
    for (int i = 0; i < 6; ++i) sized.Add(i);
    EXPECT_EQ(sized.BufferLength(), 32); // max(2 x 5, 32)
    // Allocate sets the capacity to exactly the requested 40 and keeps the six elements, while the
    // smaller request that follows changes nothing.
    sized.Allocate(40);
    EXPECT_EQ(sized.BufferLength(), 40);
    sized.Allocate(10);
    EXPECT_EQ(sized.BufferLength(), 40);
    EXPECT_EQ(Items(sized), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(BetterList, InsertShiftsUpAndPastTheEndAppends) {
    BetterList<int> l{1, 2, 3};
    l.Insert(1, 9);
    EXPECT_EQ(Items(l), (std::vector<int>{1, 9, 2, 3}));
    // Index 100 lies past the four elements, so the value lands at index 4 and leaves no gap.
    l.Insert(100, 7);
    EXPECT_EQ(Items(l), (std::vector<int>{1, 9, 2, 3, 7}));
    l.Insert(0, 0);
    EXPECT_EQ(Items(l), (std::vector<int>{0, 1, 9, 2, 3, 7}));
    BetterList<int> empty;
    empty.Insert(3, 4);
    EXPECT_EQ(Items(empty), (std::vector<int>{4}));
}

TEST(BetterList, RemoveTakesTheFirstOccurrenceAndClearsTheFreedSlot) {
    BetterList<int> l{5, 6, 5, 7};
    EXPECT_TRUE(l.Remove(5));
    EXPECT_EQ(Items(l), (std::vector<int>{6, 5, 7}));
    // Three elements remain, so index 3 is just outside the list and can only be read through the
    // buffer.
    EXPECT_EQ(l.buffer[3], 0);
    EXPECT_FALSE(l.Remove(42));
    EXPECT_TRUE(l.Contains(5));
    // Index 10 is out of range and ignored. The next call removes the 6, moves 5 and 7 down, and
    // clears slot 2.
    l.RemoveAt(10);
    l.RemoveAt(0);
    EXPECT_EQ(Items(l), (std::vector<int>{5, 7}));
    EXPECT_EQ(l.buffer[2], 0);
    BetterList<int> none;
    EXPECT_FALSE(none.Remove(1));
    EXPECT_FALSE(none.Contains(0));
    none.RemoveAt(0);
    EXPECT_EQ(none.size, 0);
}

TEST(BetterList, PopClearAndToArrayAtTheEdges) {
    BetterList<std::string*> pointers;
    EXPECT_EQ(pointers.Pop(), nullptr);
    BetterList<int> l{1, 2, 3};
    EXPECT_EQ(l.Pop(), 3);
    EXPECT_EQ(l.buffer[2], 0);
    EXPECT_EQ(l.size, 2);

    const int length = l.BufferLength();
    l.Clear();
    EXPECT_EQ(l.size, 0);
    EXPECT_EQ(l.BufferLength(), length);
    EXPECT_EQ(l.buffer[0], 1); // contents stay; only the size went
    // An empty list pops the default value, 0 for int and null for a pointer, so a caller who may
    // have stored 0 must check the size first.
    EXPECT_EQ(l.Pop(), 0);

    EXPECT_TRUE(l.ToArray().empty());
    // Unlike Clear, which kept the buffer, ToArray on an empty list drops it.
    EXPECT_EQ(l.buffer, nullptr);
    BetterList<int> t{4, 5, 6};
    EXPECT_EQ(t.ToArray(), (std::vector<int>{4, 5, 6}));
    // ToArray also trims the list's own buffer to the three elements in use.
    EXPECT_EQ(t.BufferLength(), 3);
    t.Reverse();
    EXPECT_EQ(Items(t), (std::vector<int>{6, 5, 4}));
    t.Release();
    EXPECT_EQ(t.buffer, nullptr);
    EXPECT_EQ(t.size, 0);
}

TEST(BetterList, SortIsStableAndMatchesAStableSort) {
    using P = std::pair<int, char>;
    const std::vector<P> input = {{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}, {0, 'f'},
                                  {3, 'g'}, {2, 'h'}, {5, 'i'}, {0, 'j'}, {4, 'k'}, {1, 'l'}};
    BetterList<P> l = BetterList<P>::From(input);
    // The comparator's sign gives the order, and equal numbers must keep their input order: the 1s
    // stay b, e, l and the 3s stay a, c, g.
    l.Sort([](const P& a, const P& b) { return a.first - b.first; });
    std::vector<P> expected = input;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const P& a, const P& b) { return a.first < b.first; });
    EXPECT_EQ(Items(l), expected);

    BetterList<int> reversed{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    reversed.Sort([](int a, int b) { return a > b ? 1 : (a < b ? -1 : 0); });
    EXPECT_EQ(Items(reversed), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    BetterList<int> empty;
    // This comparator never reports equality or order, which does no harm here because an empty
    // list has no pair to compare.
    empty.Sort([](int, int) { return 1; });
    EXPECT_EQ(empty.size, 0);
}

TEST(ListStack, TopIsTheLastElementAndAnEmptyStackGivesNone) {
    ListStack<int*> s;
    EXPECT_EQ(s.Pop(), nullptr);
    EXPECT_EQ(s.Peek(), nullptr);
    int a = 1, b = 2;
    s.Push(&a);
    s.Push(&b);
    // Peek leaves the element in place, so the count is still 2 afterwards.
    EXPECT_EQ(s.Peek(), &b);
    EXPECT_EQ(s.Count(), 2);
    EXPECT_TRUE(s.Contains(&a));
    EXPECT_EQ(s.Pop(), &b);
    EXPECT_EQ(s.Pop(), &a);
    EXPECT_EQ(s.Count(), 0);
}
