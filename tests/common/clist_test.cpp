/*
 * Exercises the pointer list CLIST and its object-owning form CLISTOBJ: placing, growing, taking
 * out, releasing and running out of memory. Lists that hold addresses of the globals below are
 * emptied with Reset() before they go out of scope, because the destructor releases what is still
 * held. Counted shows through a shared counter when an object is destroyed, and LimitedMemory
 * makes growth fail at a chosen allocation.
 */
#include "common/clist.h"
#include "common/clistobj.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory_resource>
#include <new>
#include <vector>

namespace {

// Counts how many of its kind are alive.
class Counted : public COBJ {
public:
    explicit Counted(int& alive) : alive_(alive) { ++alive_; }
    ~Counted() override { --alive_; }

private:
    int& alive_;
};

// Refuses every allocation once `budget` blocks were handed out.
class LimitedMemory : public std::pmr::memory_resource {
public:
    explicit LimitedMemory(int budget) : budget_(budget) {}

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override
    {
        // With a budget of 1 the first call sees 1 and passes; the second sees 0 and throws.
        if (budget_-- <= 0) {
            throw std::bad_alloc();
        }
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override
    {
        std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override
    {
        // Blocks may go back only to the same object that handed them out.
        return this == &other;
    }

    int budget_;
};

std::vector<void*> itemsOf(const CLIST& list)
{
    std::vector<void*> items;
    for (int i = 0; i < list.Count(); ++i) {
        items.push_back(list.Item(i));
    }
    return items;
}

// Only the addresses serve as list items; the values are never read.
int a, b, x;

TEST(CLIST, InsertPlacesOrAppends)
{
    struct Case {
        int position;
        std::vector<void*> expected;
    };
    // Position 2 equals the count and so appends; -1 and 7 lie outside the list and append too.
    const Case cases[] = {
        {0, {&x, &a, &b}},  {1, {&a, &x, &b}}, {2, {&a, &b, &x}},
        {-1, {&a, &b, &x}}, {7, {&a, &b, &x}},
    };
    for (const Case& c : cases) {
        CLIST list(2, 2);
        list.Insert(&a);
        list.Insert(&b);
        EXPECT_TRUE(list.Insert(&x, c.position));
        EXPECT_EQ(itemsOf(list), c.expected) << c.position;
        // Lets go of the items without releasing them; the destructor would otherwise free
        // globals.
        list.Reset();
    }
}

TEST(CLIST, GrowsByItsStepWhenFull)
{
    CLIST list(2, 2);
    EXPECT_EQ(list.Capacity(), 2);
    list.Insert(&a);
    list.Insert(&b);
    list.Insert(&x);
    EXPECT_EQ(list.Capacity(), 4);
    EXPECT_EQ(itemsOf(list), (std::vector<void*>{&a, &b, &x}));
    list.Reset();
}

TEST(CLIST, RemovingTakesOneItemOut)
{
    CLIST list(4, 4);
    for (void* item : {&a, &x, &b, &x}) {
        list.Insert(item);
    }
    // Only the first match goes: a, x, b, x becomes a, b, x.
    list.RemoveItem(&x);
    EXPECT_EQ(itemsOf(list), (std::vector<void*>{&a, &b, &x}));
    list.RemoveItem(&list); // absent
    EXPECT_EQ(list.Count(), 3);

    EXPECT_EQ(list.Extract(5), nullptr);
    EXPECT_EQ(list.Extract(-1), nullptr);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Extract(1), &b);
    EXPECT_EQ(itemsOf(list), (std::vector<void*>{&a, &x}));
    list.Reset();
    EXPECT_EQ(list.Count(), 0);
}

TEST(CLIST, ReleasesOnlyWhatItHolds)
{
    CLIST list(1, 1);
    // Items come from malloc because this list releases them with free.
    void* first = std::malloc(8);
    void* second = std::malloc(8);
    list.Insert(first);
    list.Insert(nullptr);
    list.Insert(second);
    list.Remove(&a); // not held: left alone
    list.Remove(nullptr);
    // Neither the null inserted nor the null removed leaves a trace among the items.
    EXPECT_EQ(itemsOf(list), (std::vector<void*>{first, second}));
    // An index past the end releases nothing; Delete(0) then frees `first` and moves `second` to
    // the front.
    list.Delete(9);
    list.Delete(0);
    EXPECT_EQ(itemsOf(list), (std::vector<void*>{second}));
    // The destructor frees `second`; the leak checker would see it otherwise.
}

TEST(CLISTOBJ, DeletesItsItemsThroughTheirDestructor)
{
    int alive = 0;
    {
        CLISTOBJ list(2, 2);
        for (int i = 0; i < 5; ++i) {
            list.Insert(new Counted(alive));
        }
        EXPECT_EQ(alive, 5);

        list.Delete(0);
        EXPECT_EQ(alive, 4);
        list.Remove(list.Item(0));
        EXPECT_EQ(alive, 3);

        // Extract hands the object to the caller, so the count stays at 3 until `kept` is deleted
        // here.
        COBJ* kept = list.Extract(0);
        EXPECT_EQ(alive, 3);
        delete kept;

        list.Clear();
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(list.Count(), 0);

        list.Insert(new Counted(alive));
        list.Insert(new Counted(alive));
    }
    EXPECT_EQ(alive, 0); // the list's own end deletes what is left
}

TEST(CLISTOBJ, TypedViewFollowsGrowth)
{
    int alive = 0;
    CLISTOBJ list(2, 2);
    std::vector<COBJ*> inserted;
    for (int i = 0; i < 3; ++i) {
        inserted.push_back(new Counted(alive));
        list.Insert(inserted.back());
    }
    EXPECT_EQ(list.Capacity(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.Item(i), inserted[i]);
    }
    // Slot 3 lies within the capacity of 4 but past the count of 3, so it reads as null.
    EXPECT_EQ(list.Item(3), nullptr);
}

TEST(CLIST, OutOfMemoryRefusesTheItemAndKeepsTheList)
{
    LimitedMemory memory(1); // the first block only
    int alive = 0;
    CLISTOBJ list(2, 2, &memory);
    auto* first = new Counted(alive);
    auto* second = new Counted(alive);
    EXPECT_TRUE(list.Insert(first));
    EXPECT_TRUE(list.Insert(second));

    // Lives on the stack, so a refused insert must not leave the list owning it.
    Counted third(alive);
    // Asking for position 0 would show up any shift of the items made before the allocation
    // failed.
    EXPECT_FALSE(list.Insert(&third, 0));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Capacity(), 2);
    EXPECT_EQ(list.Item(0), first);
    EXPECT_EQ(list.Item(1), second);
}

TEST(CLIST, HugeGrowStepDoesNotWrap)
{
    LimitedMemory memory(1);
    // Growing needs 1 + INT_MAX slots, more than an int holds. The insert must be refused, and the
    // budget of one block keeps a huge request from reaching the real allocator.
    CLIST list(1, std::numeric_limits<int>::max(), &memory);
    EXPECT_TRUE(list.Insert(&a));
    EXPECT_FALSE(list.Insert(&b));
    EXPECT_EQ(itemsOf(list), (std::vector<void*>{&a}));
    list.Reset();
}

} // namespace
