/*
 * Turns the station tables into menus on a layer and, for hard levels, moves some of them.
 * addStations returns the menus by station index, and arrangeHardMode works on that result, so it
 * has to run second.
 */
#include "common/ShopStations.h"

namespace shop {

StationMenus addStations(eng::Node* parent, int currentLevel, bool isHard,
                         const StationSetup& setup) {
    StationMenus added;
    for (int i = 0; i < kStationCount; ++i) {
        // The slot of a skipped station stays null: a normal level 6 has no berry bottle, which
        // starts at level 8.
        if (!stationPresent(i, currentLevel, isHard)) continue;
        const Station& station = stations[i];
        eng::Ref<eng::MenuItemImage> item =
            eng::MenuItemImage::createWithFiles(station.image, station.image);
        if (setup.bind) setup.bind(station, item.get());
        eng::Ref<eng::Menu> menu = eng::Menu::create({item.get()});
        menu->setPosition(setup.position ? setup.position(i) : eng::Point(station.x, station.y));
        menu->setScale(station.scale);
        parent->addChild(menu.get(), setup.z ? setup.z(i) : station.z);
        added.menus[i] = menu.get();
    }
    return added;
}

void arrangeHardMode(const StationMenus& menus, int bottlesRow, int containersRow) {
    const auto moveTo = [](eng::Menu* menu, Position at) {
        if (menu) menu->setPosition(at.x, at.y);
    };
    // Each row is checked on its own, so a bad one doesn't stop the other. Row 1 puts chocolate at
    // x 90, caramel at 145 and strawberry at 200.
    if (bottlesRow >= 0 && bottlesRow < 6) {
        for (int slot = 0; slot < 3; ++slot)
            moveTo(menus[bottleStation(bottles[bottlesRow][slot])], {bottleX[slot], bottleY});
    }
    if (containersRow >= 0 && containersRow < 24) {
        const ContainerRow& row = containers[containersRow];
        moveTo(menus[kMilkCan], row.milkCan);
        moveTo(menus[kGreenPitcher], row.greenPitcher);
        moveTo(menus[kRedPitcher], row.redPitcher);
        moveTo(menus[kWhipBottle], row.creamBottle);
    }
}

}  // namespace shop
