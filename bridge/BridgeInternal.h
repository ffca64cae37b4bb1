// Kept out of libcoffeeshop.so's exports: only the bridge's own exported functions use these.
#pragma once

#define COFFEESHOP_BRIDGE_INTERNAL __attribute__((visibility("hidden")))
