// A shop level set up for tests that look at it: a new normal run's first level, with a customer
// sent to each of the three places (they still have to walk up).
#pragma once

#include "campaign/GameEngine.h"
#include "engine/Scene.h"
#include "shop/GameplayScene.h"
#include "tests/support/GameDriver.h"

namespace testing_support {

// nullptr if the run did not put a shop on stage.
inline GameplayScene* startShopWithThreeCustomers(GameDriver& driver) {
    driver.start(eng::Scene::create().get());
    GameEngine::sharedEngine()->start();
    driver.frames(1);
    auto* shop = driver.screenAs<GameplayScene>();
    if (!shop) return nullptr;
    shop->addCustomer1();
    shop->addCustomer2();
    shop->addCustomer3();
    return shop;
}

}  // namespace testing_support
