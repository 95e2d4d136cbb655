// The list of places that match a text typed at the time-zone field, drawn
// the way the names list is: a number, the place, its latitude, longitude
// and zone, one a row; the user picks one by its number.
#pragma once

#include <optional>
#include <vector>

#include "core/console.h"
#include "places/atlas.h"

namespace vimora {

// The most places the list shows.
inline constexpr std::size_t placeListCapacity = 15;

// Clears the screen, lists `places` (at most placeListCapacity) and asks
// for a number; nothing when the user hits Enter alone. A number that is
// not one of the list draws the list again. The screen is left cleared.
std::optional<std::size_t> choosePlace(Console& console, const std::vector<Place>& places);

}  // namespace vimora
