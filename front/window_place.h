// Where the window opens: centred on its screen, yet with its top-left corner on the part of
// the screen that panels leave free. Both windows, Qt's and the Windows one, place it so.
#pragma once

#include <algorithm>

struct TScreenRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct TWindowPlace {
    int Left = 0, Top = 0;
    bool operator==(const TWindowPlace&) const = default;
};

[[nodiscard]] constexpr TWindowPlace WindowPlace(int FrameWidth, int FrameHeight, const TScreenRect& Screen,
                                                 const TScreenRect& Available) noexcept {
    TWindowPlace place{Screen.Left + (Screen.Width - FrameWidth) / 2,
                       Screen.Top + (Screen.Height - FrameHeight) / 2};
    // A window larger than the screen (a high scale on a small screen) keeps its title bar
    // and its left edge on the screen; one that fits stays clear of panels.
    place.Left =
        std::max(std::min(place.Left, Available.Left + Available.Width - FrameWidth), Available.Left);
    place.Top = std::max(std::min(place.Top, Available.Top + Available.Height - FrameHeight), Available.Top);
    return place;
}
