#include "fuzz_harness.h"

#include "link/identity_texts.h"

#include <algorithm>

// An identity block as the unit sends it (short input leaves the rest 0).
void FuzzIdentityBlock(FuzzInput input)
{
    IdentBlock block{};
    std::copy_n(input.begin(), std::min(input.size(), block.size()), block.begin());
    IdentityTexts texts;
    DecodeIdentBlock(block, texts);
}
