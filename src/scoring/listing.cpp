#include "scoring/listing.h"

#include "core/number_format.h"

namespace vimora {

void printListingLine(Console& console, std::string_view text, int valueColumn, std::string_view figure) {
    printListingLine(console, ListingText{text}, valueColumn, figure);
}

void printListingLine(Console& console, std::string_view text, int valueColumn, double value) {
    printListingLine(console, text, valueColumn, formatPicture("###.##", value));
}

void printListingLine(Console& console, const ListingText& text, int valueColumn, std::string_view figure) {
    for (std::string_view piece : text) console.print(piece);
    if (console.cursorColumn() > valueColumn) console.newLine();
    console.locate(console.cursorRow(), valueColumn);
    console.print(figure);
    console.newLine();
}

void printListingLine(Console& console, const ListingText& text, int valueColumn, double value) {
    printListingLine(console, text, valueColumn, formatPicture("###.##", value));
}

}  // namespace vimora
