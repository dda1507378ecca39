/*
 * Checks a list that owns its items: who frees them, when, and in what order. Each item writes its
 * name to a shared record on destruction, so the tests compare that record with the names still in
 * the list. A double free or a leak shows up as a repeated or absent name.
 */
#include "surface/FreeList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// An item that notes its name in a shared record when it is freed.
struct TNoted {
    TNoted(int name, std::vector<int>& freed)
        : Name(name)
        , Freed(freed)
    {
    }
    ~TNoted() { Freed.push_back(Name); }
    int Name;
    // The record must outlive every item. It is a member of the fixture, while the lists are local
    // to the tests and go first.
    std::vector<int>& Freed;
};

class FreeListTest : public testing::Test {
protected:
    // A list of items named first, first + 1, ... in index order.
    void Fill(TFreeList<TNoted>& list, int first, int count)
    {
        for (int i = 0; i < count; ++i) {
            list.Add(std::make_unique<TNoted>(first + i, Freed));
        }
    }
    std::vector<int> Names(const TFreeList<TNoted>& list) const
    {
        std::vector<int> names;
        for (int i = 0; i < list.Count(); ++i) {
            names.push_back(list[i]->Name);
        }
        return names;
    }

    std::vector<int> Freed;
};

TEST_F(FreeListTest, OutOfRangeIndexesAreHarmless)
{
    TFreeList<TNoted> list;
    EXPECT_EQ(list.Items(0), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
    Fill(list, 0, 2);
    // One below the start, one past the end of two items, and far beyond it; lookups and
    // extraction give null, and deleting does nothing.
    for (const int index : { -1, 2, 1000 }) {
        EXPECT_EQ(list.Items(index), nullptr) << index;
        EXPECT_EQ(list.Extract(index), nullptr) << index;
        list.Delete(index);
    }
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(Freed.empty());
}

TEST_F(FreeListTest, InsertKeepsTheIndexInsideTheList)
{
    TFreeList<TNoted> list;
    Fill(list, 0, 2);
    list.Insert(1, std::make_unique<TNoted>(10, Freed));
    list.Insert(-5, std::make_unique<TNoted>(11, Freed));
    list.Insert(99, std::make_unique<TNoted>(12, Freed));
    // From 0, 1 the first insert gives 0, 10, 1; then -5 is taken as the front and 99 as the end.
    EXPECT_EQ(Names(list), (std::vector<int> { 11, 0, 10, 1, 12 }));
}

TEST_F(FreeListTest, DeleteFreesAndExtractHandsOver)
{
    TFreeList<TNoted> list;
    Fill(list, 0, 4);
    list.Delete(1);
    EXPECT_EQ(Freed, (std::vector<int> { 1 }));
    // After Delete(1) the list holds 0, 2, 3, so index 0 is item 0. From here the caller owns it.
    std::unique_ptr<TNoted> taken = list.Extract(0);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->Name, 0);
    EXPECT_EQ(Freed, (std::vector<int> { 1 })) << "extracting does not free";
    EXPECT_EQ(Names(list), (std::vector<int> { 2, 3 }));
}

TEST_F(FreeListTest, ClearingAndDestructionFreeInIndexOrder)
{
    {
        TFreeList<TNoted> list;
        Fill(list, 0, 3);
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
        // These items are left for the destructor at the end of the block, while the first three
        // were freed by Clear.
        Fill(list, 10, 3);
    }
    EXPECT_EQ(Freed, (std::vector<int> { 0, 1, 2, 10, 11, 12 }));
}

TEST_F(FreeListTest, MovingHandsTheItemsOver)
{
    TFreeList<TNoted> source;
    Fill(source, 0, 2);
    TFreeList<TNoted> moved(std::move(source));
    EXPECT_EQ(Names(moved), (std::vector<int> { 0, 1 }));

    TFreeList<TNoted> target;
    Fill(target, 10, 2);
    target = std::move(moved);
    EXPECT_EQ(Freed, (std::vector<int> { 10, 11 })) << "the target frees its own items first";
    EXPECT_EQ(Names(target), (std::vector<int> { 0, 1 }));
    target.Clear();
    // Items 0 and 1 passed through three lists; a list that kept its pointers after a move would
    // free them again.
    EXPECT_EQ(Freed, (std::vector<int> { 10, 11, 0, 1 })) << "each item is freed once";
}

} // namespace
