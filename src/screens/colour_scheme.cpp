/*
 * Supplies one of two fixed sets of colour pairs; the monochrome one uses only the numbers 0, 7
 * and 15, and sets the title box and status line apart by swapping 0 and 7.
 */
#include "screens/colour_scheme.h"

namespace tally {

ColourScheme selectColourScheme(bool monochrome) {
    if (monochrome) {
        return ColourScheme{
            .titleBox = {0, 7},
            .windowTitle = {15, 0},
            .windowFrame = {15, 0},
            .windowText = {15, 0},
            .statusLine = {0, 7},
            .backdrop = {7, 0},
            .shadow = {7, 0},
            .keyLabel = {7, 0},
        };
    }
    return ColourScheme{
        .titleBox = {1, 3},
        .windowTitle = {15, 2},
        .windowFrame = {10, 1},
        .windowText = {15, 1},
        .statusLine = {0, 7},
        .backdrop = {7, 0},
        .shadow = {8, 0},
        .keyLabel = {4, 7},
    };
}

}  // namespace tally
