// Pieces shared by the two chartwheels: the current graphics point, the
// glyph and number drawing operations, the aspect kinds and the aspect list,
// the placement list of the planets, the name question and the text block.
#pragma once

#include <string>

#include "core/chart_state.h"
#include "core/console.h"

namespace vimora {

// The current point becomes (x, y), and that pixel is set to colour 0.
void movePoint(ChartState& state, Console& console, int x, int y);
// The current point moves by (dx, dy), and the new pixel is set to colour 0.
void stepPoint(ChartState& state, Console& console, int dx, int dy);

// Glyphs at the current point, each followed by its step to the right:
// 9 pixels, 10 after a sign.
void drawBodyGlyph(ChartState& state, Console& console, int body);
void drawSignGlyph(ChartState& state, Console& console, int sign);
void drawAspectGlyph(ChartState& state, Console& console, int kind);
// The tens digit of n (0..99) as a large digit; the blank glyph for 0.
void drawTensOrBlank(ChartState& state, Console& console, int n);
// The tens digit of n as a large digit, 0 included.
void drawTensOrZero(ChartState& state, Console& console, int n);
void drawUnitsDigit(ChartState& state, Console& console, int n);
// A glyph at the current point that leaves the point where it is.
void drawMarkGlyph(ChartState& state, Console& console, int slot);

// The aspect kind (AspectKind 1..6) of bodies a and b, s degrees apart
// (0..180), for the wheels' aspect lists. The orb is chartSettings(14), or
// chartSettings(13) when the Sun or the Moon is one of the pair; the lunar
// nodes (11, 12) have only the conjunction.
int findWheelAspect(const ChartState& state, int a, int b, double s);

struct AspectListLimits {
    int lastEntryCounted;   // entries are drawn while the entry counter is at most this
    int columnLines;        // lines of a column
    int groupBreakSwitch;   // an empty line after a group switches columns from this line on
};
inline constexpr AspectListLimits egaAspectLimits{42, 33, 29};
inline constexpr AspectListLimits vgaAspectLimits{74, 46, 44};

// "ASPECTS" at row 1, columns 1 and 73, in colour 13, then one line for each
// aspect (body, aspect, body) down the left edge from (14, 14) and on down
// the right edge from (591, 14), the groups of each body apart by an empty
// line. The planets list no aspects to the Ascendant and the Midheaven; the
// nodes and the Part of Fortune stay out.
void drawAspectList(ChartState& state, Console& console, const AspectListLimits& limits);

// The house 1..12 of a planet, from the first two characters of its field of
// bodyHouseText; 0 when they hold no house number.
int houseOfBody(const ChartState& state, int body);

// Fills the placement list with the ten planets sorted by longitude,
// largest first, and counts the planets of each house. The list is then
// rotated until its first and last entries lie in different houses, so the
// planets of a house spanning 0 degrees Aries stay together; ten turns at
// most, which ends the rotation when every planet is in one house. A planet
// without a house is kept in the list but counted in no house.
void buildPlacementList(const ChartState& state, WheelState& wheel);

// Asks for the wheel's name while it is empty or longer than maxLetters:
// the question at (row, column) in colour 14, an empty line, then the answer
// in colour 12. An empty answer is accepted.
void askWheelName(ChartState& state, Console& console, int maxLetters, int row, int column);

// The frame of a wheel on its screen, in pixels: the centre, the vertical
// radius of a circle over its horizontal one (187/256 on the 640 by 350
// screen, whose pixels are taller than wide, so that circles are round on
// its 4:3 monitor; 1 on the square pixels of the 640 by 480 screen), and the
// sector lines: a blank move from the centre, then the drawn length.
struct WheelFrame {
    int centreX;
    int centreY;
    double verticalFactor;
    double sectorBlankMove;
    double sectorDrawnLength;
    int foreground;  // colour of the sector lines
};
struct WheelRing {
    int radius;  // horizontal radius in pixels
    int colour;
};
void drawWheelRing(Console& console, const WheelFrame& frame, const WheelRing& ring);
// Sector lines every 30 degrees from straight up, counter-clockwise; the
// horizontal is stretched by 1/verticalFactor so the lines meet the rings.
// The current point ends at the centre.
void drawSectorLines(ChartState& state, Console& console, const WheelFrame& frame);

// Text rows of the wheel's text block: the name, the date, the clock line,
// the sidereal time and the coordinates, written by writeTextBlock; and the
// most letters of the name that fit the block inside the rings.
struct TextBlockRows {
    int name;
    int date;
    int clock;
    int siderealTime;
    int coordinates;
    std::size_t nameLetters;
};
void writeTextBlock(const ChartState& state, Console& console, const TextBlockRows& rows);

// Text block lines shared by both wheels.
// The wheel's name centred on column 41, cut to maxLetters (a name asked by
// the other wheel may be longer than this one's block holds).
void writeWheelName(const ChartState& state, Console& console, int row, std::size_t maxLetters);
// clockTime "##.##", a blank and the A.M./P.M. mark in lower case from
// column 33, a colon over the decimal point, and the zone "(##.#)" at
// column 43 (a zone that needs more places is written whole, without the
// overflow mark); colour 12.
void writeClockLine(const ChartState& state, Console& console, int row);
// Longitude and latitude magnitudes from column 35, colour 13, with the first
// letters of their directions over the decimal points ("74W20, 41N52").
void writeCoordinatesLine(const ChartState& state, Console& console, int row);

// Character i (from 1) of a text, or an empty text past its end.
std::string letterAt(const std::string& text, int i);

// Draws a large house number with its first digit at (x, y) and a second
// digit 8 pixels to its right.
void drawHouseNumber(ChartState& state, Console& console, int house, int x, int y);

// One piece of a cusp label: degree d, sign g and minute m of the cusp.
enum class LabelPiece { none, tensBlankDegree, tensZeroDegree, unitsDegree, sign, tensZeroMinute, unitsMinute,
                        degreeMark, minuteMark };

// Pieces drawn from one position; each follows the one before by its own
// step, the marks without moving.
struct CuspLabelStep {
    int cusp;  // wheelCusp index 1..12
    int x;
    int y;
    LabelPiece pieces[5];
};

// Draws every step of a cusp label table for the cusps of wheelCusp.
template <std::size_t N>
void drawCuspLabels(ChartState& state, Console& console, const CuspLabelStep (&table)[N]);
void drawCuspLabelStep(ChartState& state, Console& console, const CuspLabelStep& step);

template <std::size_t N>
void drawCuspLabels(ChartState& state, Console& console, const CuspLabelStep (&table)[N]) {
    for (const CuspLabelStep& step : table) drawCuspLabelStep(state, console, step);
}

}  // namespace vimora
