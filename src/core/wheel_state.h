// Glyph store and chartwheel work arrays held in the chart state.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vimora {

// One glyph image: 39 words in the planar image record format.
using GlyphImage = std::array<std::int16_t, 39>;

inline constexpr int glyphSlots = 56;
inline constexpr int egaSlotsPerHouse = 6;
inline constexpr int vgaSlotsPerHouse = 9;

struct WheelPoint {
    int x = 0;
    int y = 0;
};

// One planet of the placement list.
struct PlacementEntry {
    double longitude = 0;
    int body = 0;   // BodyIndex 1..10
    int house = 0;  // HouseIndex 1..12
};

struct WheelState {
    // Glyph store, slots 0..55, and the reader of the constant glyph data
    // (the next record it gives).
    std::array<GlyphImage, glyphSlots> glyphStore{};
    int glyphReader = 0;

    // Shared by both wheels for the whole run.
    std::string wheelName;
    bool egaWheelShown = false;
    bool vgaWheelShown = false;

    // The current graphics point: where the next glyph goes.
    WheelPoint point;

    // Work arrays, filled anew on every showing; index 0 unused.
    std::array<double, 13> wheelCusp{};          // label order, as houseCusp
    std::array<double, 13> wheelHouseWidth{};    // width of the house beginning at wheelCusp(i)
    std::array<std::array<WheelPoint, egaSlotsPerHouse>, 13> slotPosition{};
    std::array<PlacementEntry, 11> placement{};  // entries 1..10
    std::array<int, 13> houseCount{};
    std::array<int, 116> slotTaken{};            // house h, slot s at 9 * (h - 1) + s
};

}  // namespace vimora
