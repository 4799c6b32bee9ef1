#pragma once

// Base of the objects a CLISTOBJ owns: deleting through it runs the whole
// destructor.
class COBJ {
public:
    virtual ~COBJ() = default;
};
