// The shop's station pictures by the item code they put on the counter, for tests that assemble
// an order by tapping, as a player does.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The pictures of the stations that give `code` (1 cup to 13 cupcake); where a shop shows one of
// two pictures for the same item, both, the usual one first. Empty for an unknown code.
inline std::vector<std::string> stationImagesFor(int code) {
    switch (code) {
        case 1:
            return {"cups_stack.png"};
        case 2:
            return {"machine_left.png"};
        case 3:
            return {"machine_right.png"};
        case 4:
            return {"pitcher_green.png"};
        case 5:
            return {"milkcan.png"};
        case 6:
            return {"pitcher_red.png"};
        case 7:
            return {"whip_bottle.png"};
        case 8:
            return {"bottle_caramel.png"};
        case 9:
            return {"bottle_chocolate.png"};
        case 10:
            return {"bottle_berry.png"};
        case 11:
            return {"zu_shelf_bot.png"};
        case 12:
            return {"zu_shelf_lemon.png", "zu_shelf_mid.png"};
        case 13:
            return {"zu_shelf_cupcake.png", "zu_shelf_top.png"};
    }
    return {};
}

}  // namespace testing_support
