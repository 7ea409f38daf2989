// The UTF-8 that the calculation, the catalogue and the front end's rules write, as Qt's text.
#pragma once

#include <QString>

#include <string_view>

inline QString FromUtf8(std::string_view Text) {
    return QString::fromUtf8(Text.data(), qsizetype(Text.size()));
}
