#include "entry/place_list.h"

#include <cmath>

#include "core/number_format.h"
#include "core/utf8.h"
#include "entry/birth_zone.h"

namespace vimora {

namespace {

// Columns of the list: number, place, latitude, longitude, zone. A text is
// cut to the letters that fit before the next column.
constexpr int placeColumn = 7;
constexpr int latitudeColumn = 46;
constexpr int longitudeColumn = 55;
constexpr int zoneColumn = 65;
constexpr std::size_t shownPlaceLetters = latitudeColumn - placeColumn - 1;
constexpr std::size_t shownZoneLetters = 80 - zoneColumn + 1;

void padTo(Console& console, int column) {
    while (console.cursorColumn() < column) console.print(" ");
}

void listPlaces(Console& console, const std::vector<Place>& places, std::size_t count) {
    console.printAt(2, 1, 12, "Choose the number of the place of birth:");
    console.newLine();
    console.printLine();
    console.setColor(14);
    for (std::size_t i = 0; i < count; ++i) {
        const Place& place = places[i];
        console.print(formatPlain(double(i + 1)));
        padTo(console, placeColumn);
        console.print(columnSlice(placeTitle(place), shownPlaceLetters));
        const std::string coordinates = coordinatesText(place.latitudeMinutes, place.longitudeMinutes);
        const std::size_t comma = coordinates.find(", ");
        padTo(console, latitudeColumn);
        console.print(coordinates.substr(0, comma));
        padTo(console, longitudeColumn);
        console.print(coordinates.substr(comma + 2));
        padTo(console, zoneColumn);
        console.print(columnSlice(place.zone, shownZoneLetters));
        console.newLine();
    }
    console.printLine();
    console.setColor(11);
    console.printLine("Enter the number of the place OR hit <ENTER> to type the time zone again.");
}

}  // namespace

std::optional<std::size_t> choosePlace(Console& console, const std::vector<Place>& places) {
    const std::size_t count = std::min(places.size(), placeListCapacity);
    console.setTextWindow(1, 25);
    console.clearTextWindow();
    for (;;) {
        listPlaces(console, places, count);
        const std::string answer = console.inputLine("");
        if (answer.empty()) {
            console.clearScreen();
            return std::nullopt;
        }
        const double n = valueOfText(answer);
        console.clearScreen();
        if (n >= 1 && n <= double(count)) return static_cast<std::size_t>(std::nearbyint(n)) - 1;
    }
}

}  // namespace vimora
