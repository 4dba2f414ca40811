// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tk {

// 15 twips are one pixel at 96 dpi logical.
constexpr int TwipsPerPixel = 15;

constexpr int ToPixels(int twips)
{
    // Round to the nearest pixel, also for negative values.
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

constexpr int ToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

} // namespace tk
