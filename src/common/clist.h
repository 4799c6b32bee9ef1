#pragma once

#include <memory_resource>
#include <vector>

// A growable list of untyped item pointers. It starts with room for
// `capacity` items and grows by `growStep` when full. Releasing an item
// (Remove, Delete, Clear) frees it with std::free, so only items from
// std::malloc may be released through a plain CLIST; a list that merely
// refers to items uses RemoveItem, Extract and Reset.
//
// Running out of memory is not fatal: Insert reports false and the list
// stays as it was.
class CLIST {
public:
    CLIST(int capacity, int growStep,
          std::pmr::memory_resource* memory = std::pmr::get_default_resource());
    virtual ~CLIST();
    CLIST(const CLIST&) = delete;
    CLIST& operator=(const CLIST&) = delete;

    // Inserts at position; a position below 0 or beyond the end appends.
    bool Insert(void* item, int position = -1);
    // Takes the first occurrence of item out of the list without releasing it.
    void RemoveItem(const void* item);
    // Takes the item at index out and returns it; null for an index outside the list.
    void* Extract(int index);
    // Forgets every item without releasing it.
    void Reset();

    // Take out and release: the first occurrence of item, the item at index, every item.
    virtual void Remove(void* item);
    virtual void Delete(int index);
    virtual void Clear();

    int Count() const { return static_cast<int>(items_.size()); }
    int Capacity() const { return capacity_; }
    // Null for an index outside the list.
    void* Item(int index) const;

protected:
    virtual void Release(void* item);

private:
    bool grow();
    bool reserve(int capacity);
    int find(const void* item) const;

    int capacity_ = 0;
    int growStep_;
    std::pmr::vector<void*> items_;
};
