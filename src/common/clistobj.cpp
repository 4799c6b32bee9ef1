#include "common/clistobj.h"

CLISTOBJ::CLISTOBJ(int capacity, int growStep, std::pmr::memory_resource* memory)
    : CLIST(capacity, growStep, memory)
{
}

CLISTOBJ::~CLISTOBJ()
{
    // Done here: from the base destructor Release would no longer reach COBJ's destructor.
    Clear();
}

void CLISTOBJ::Release(void* item)
{
    delete static_cast<COBJ*>(item);
}
