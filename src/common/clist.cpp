/*
 * Keeps untyped pointers in a vector whose capacity is tracked by hand, so that running out of
 * memory shows as a false return and not as an exception. Insert makes room before it touches the
 * vector. Remove, Delete and Clear hand items to the virtual Release, while Extract, RemoveItem
 * and Reset leave them to the caller.
 */
#include "common/clist.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>

CLIST::CLIST(int capacity, int growStep, std::pmr::memory_resource* memory)
    : growStep_(std::max(growStep, 1)), items_(memory)
{
    // Without the first block the list starts empty and tries again on the first Insert.
    reserve(std::max(capacity, 0));
}

CLIST::~CLIST()
{
    // A derived list has released its own items by now.
    Clear();
}

bool CLIST::Insert(void* item, int position)
{
    if (Count() == capacity_ && !grow()) {
        return false;
    }
    if (position < 0 || position > Count()) {
        position = Count();
    }
    // The room is already reserved, so this only shifts pointers and cannot run out of memory.
    items_.insert(items_.begin() + position, item);
    return true;
}

void CLIST::RemoveItem(const void* item)
{
    // find gives -1 for an item the list does not hold, and Extract ignores that index.
    Extract(find(item));
}

void* CLIST::Extract(int index)
{
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    void* item = items_[index];
    items_.erase(items_.begin() + index);
    return item;
}

void CLIST::Reset()
{
    items_.clear();
}

void CLIST::Remove(void* item)
{
    // Only what the list holds is released.
    if (Extract(find(item)) != nullptr) {
        Release(item);
    }
}

void CLIST::Delete(int index)
{
    if (void* item = Extract(index)) {
        Release(item);
    }
}

void CLIST::Clear()
{
    for (void*& item : items_) {
        if (item != nullptr) {
            Release(item);
        }
        // A later Release that looks at the list finds null here, not a freed pointer.
        item = nullptr;
    }
    items_.clear();
}

void* CLIST::Item(int index) const
{
    return index >= 0 && index < Count() ? items_[index] : nullptr;
}

void CLIST::Release(void* item)
{
    std::free(item);
}

bool CLIST::grow()
{
    // Compared by subtraction, because the sum itself could overflow int.
    if (capacity_ > std::numeric_limits<int>::max() - growStep_) {
        return false;
    }
    return reserve(capacity_ + growStep_);
}

bool CLIST::reserve(int capacity)
{
    try {
        items_.reserve(static_cast<std::size_t>(capacity));
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    // Set only once the vector has the room, so a failure leaves the old value.
    capacity_ = capacity;
    return true;
}

int CLIST::find(const void* item) const
{
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}
