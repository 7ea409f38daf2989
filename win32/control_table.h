// The Windows window's controls, made from the form's model when compiling: their texts'
// catalogue keys are looked up here, so that a key the catalogue lacks stops the build and no
// key is left in the program.
#pragma once

#include "form_info.h"

#include <array>
#include <cstddef>

// Not constexpr: a form text the catalogue lacks stops the build where it is called.
inline TText TheCatalogueHasNoSuchFormText() noexcept { __builtin_trap(); }

[[nodiscard]] constexpr TText FormText(std::string_view Key) noexcept {
    const std::optional<TText> text = TextKeyed(Key);
    return text ? *text : TheCatalogueHasNoSuchFormText();
}

// The order the window creates the controls in, which on Windows is also the Tab order and
// what screen readers name a field by: the fields in the form's Tab order, each right after
// its caption (the label whose buddy it is), with the board's frame before its first button;
// then the other controls in the form's order.
[[nodiscard]] constexpr std::array<std::size_t, kFormControls.size()> CreationOrder() noexcept {
    std::array<std::size_t, kFormControls.size()> order{};
    std::array<bool, kFormControls.size()> added{};
    std::size_t count = 0;
    const auto add = [&](std::size_t i) {
        if (added[i]) return;
        added[i] = true;
        order[count++] = i;
    };
    const auto addFirst = [&](auto which) {
        for (std::size_t i = 0; i < kFormControls.size(); ++i)
            if (which(kFormControls[i])) return add(i);
    };
    for (int tab = 0;; ++tab) {
        std::size_t stop = 0;
        while (stop < kFormControls.size() && kFormControls[stop].TabOrder != tab) ++stop;
        if (stop == kFormControls.size()) break;
        const TFormControl& field = kFormControls[stop];
        if (field.Kind == TFormKind::Radio)
            addFirst([](const TFormControl& c) { return c.Kind == TFormKind::Group; });
        addFirst([&](const TFormControl& c) { return c.Buddy == field.Name; });
        add(stop);
    }
    for (std::size_t i = 0; i < kFormControls.size(); ++i) add(i);
    return order;
}

inline constexpr TFormInfo kForm = {FormText(kFormWindow.TitleKey), kFormWindow.ClientWidth,
                                    kFormWindow.ClientHeight};

inline constexpr std::array<TControlInfo, kFormControls.size()> kControls = [] {
    std::array<TControlInfo, kFormControls.size()> controls{};
    const std::array<std::size_t, kFormControls.size()> order = CreationOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const TFormControl& c = kFormControls[order[i]];
        // The form's names are literals of form_model.h, each ending in its 0.
        controls[i] = {c.Kind,
                       c.Name.data(),
                       c.TextKey.empty() ? std::nullopt : std::optional<TText>(FormText(c.TextKey)),
                       c.Place,
                       {c.MinValue, c.MaxValue, c.Increment},
                       c.Value,
                       c.Checked,
                       c.TabOrder};
    }
    return controls;
}();

// The id of kControls[Index]'s window, from 100 on in creation order; a spin field takes two,
// its edit box's and then its arrows'. Another program finds a control by it (window_probe),
// whatever the order the system keeps the windows in.
inline constexpr int kFirstControlId = 100;
[[nodiscard]] constexpr int ControlId(std::size_t Index) noexcept {
    int id = kFirstControlId;
    for (std::size_t i = 0; i < Index; ++i) id += kControls[i].Kind == TControlKind::Spin ? 2 : 1;
    return id;
}
