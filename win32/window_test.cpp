#include "form.h"

#include <gtest/gtest.h>

TEST(Window, Opens) {
    TForm1 form(GetModuleHandleW(nullptr));
    EXPECT_TRUE(IsWindow(form.Handle()));
}
