#include "form.h"

#include <gtest/gtest.h>
#include <cstdio>

TEST(Window, Opens) {
    TForm1 form(GetModuleHandleW(nullptr));
    form.Show(SW_SHOW);
    HWND l = form.Control("Label3");
    RECT r; GetWindowRect(l, &r); MapWindowPoints(HWND_DESKTOP, form.Handle(), (POINT*)&r, 2);
    printf("Label3 %ld %ld %ld %ld font %ls\n", r.left, r.top, r.right, r.bottom, form.FontFamily().c_str());
    HDC dc = GetDC(l); HFONT f = (HFONT)SendMessageW(l, WM_GETFONT, 0, 0); SelectObject(dc, f);
    SIZE s; GetTextExtentPoint32W(dc, L"Штатная частота процессора, МГц", 31, &s);
    TEXTMETRICW tm; GetTextMetricsW(dc, &tm);
    printf("extent %ld x %ld, tm h %ld overhang %ld\n", s.cx, s.cy, tm.tmHeight, tm.tmOverhang);
}
