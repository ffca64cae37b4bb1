// A process that rewrites the settings file as fast as it can, for the crash test: every flush
// writes one whole generation of values, so a file that mixes two generations is a torn write.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/SettingsStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SETTINGS_FILE\n", argv[0]);
        return 2;
    }
    eng::SettingsStore& store = eng::SettingsStore::get();
    store.open(argv[1]);
    int generation = store.getInteger("generation", 0);
    for (;;) {
        ++generation;
        store.setInteger("generation", generation);
        for (int k = 0; k < 40; ++k) {
            std::string key = "score" + std::to_string(k) + "Save";
            store.setInteger(key, generation * 100 + k);
            store.setFloat("speed" + std::to_string(k) + "Save", float(generation) + 0.25f);
            store.setBool("flag" + std::to_string(k) + "Save", (generation + k) % 2 == 0);
        }
        if (!store.flush()) return 1;
        // Tell the parent one flush has completed (it checks that generations never go back).
        std::printf("%d\n", generation);
        std::fflush(stdout);
    }
}
