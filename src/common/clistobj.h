#pragma once

#include "common/clist.h"
#include "common/cobj.h"

// A CLIST that owns its items and deletes them through COBJ's virtual
// destructor, also when the list itself goes.
class CLISTOBJ : public CLIST {
public:
    CLISTOBJ(int capacity, int growStep,
             std::pmr::memory_resource* memory = std::pmr::get_default_resource());
    ~CLISTOBJ() override;

    // On false the item was not taken; the caller still owns it.
    bool Insert(COBJ* item, int position = -1) { return CLIST::Insert(item, position); }
    COBJ* Extract(int index) { return static_cast<COBJ*>(CLIST::Extract(index)); }
    COBJ* Item(int index) const { return static_cast<COBJ*>(CLIST::Item(index)); }

protected:
    void Release(void* item) override;
};
