// The calculation and its texts run ten times a second on the GUI thread; they must not
// allocate.
#include "counted_new.h"
#include "overclock.h"
#include "result_text.h"

#include <gtest/gtest.h>

TEST(CalculateOverclock, NeitherItNorItsTextsAllocate) {
    long before = allocations.load();
    long checksum = 0;
    for (const TBoardKind board : {bkUltra, bkFourX})
        for (int p = -50; p <= 150; ++p)
            for (const int cache : {512, 768, 1024}) {
                const TOverclockResult r = CalculateOverclock({board, p, 2200, cache});
                checksum += r.FsbMHz + static_cast<long>(r.Timings);
                if (const auto texts = ResultTexts(r))
                    checksum += static_cast<long>((*texts)[TResultField::Cpu].Text()->size());
            }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(checksum, 0);

    // The counter itself works.
    before = allocations.load();
    ::operator delete(::operator new(sizeof(int)));  // a direct call cannot be elided
    EXPECT_EQ(allocations.load() - before, 1);
}
