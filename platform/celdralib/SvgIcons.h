#pragma once
// Vector icons are kept as blocks of four SVG resources from the icon's id: id + 0 black strokes,
// id + 1 white strokes, id + 2 black at opacity 0.5, id + 3 white at opacity 0.5 (light and dark
// backgrounds, normal and disabled). Every drawing is on a 32 x 32 view box, stroked, unfilled.
#include <array>
#include <string>
#include <string_view>

#include "win/Types.h"

enum class SvgVariant { Black = 0, White = 1, BlackDisabled = 2, WhiteDisabled = 3 };

// The four SVG documents of one drawing, in variant order; `body` is the SVG elements only.
std::array<std::string, 4> MakeSvgIconVariants(std::string_view body);

// Registers the four variants of `body` as SVG resources firstId .. firstId + 3 of `module`.
void RegisterSvgIcon(HINSTANCE module, UINT firstId, std::string_view body);
