/*
 * Builds the start values of a run and carries a run to and from the settings store, one key for
 * each field. Reading falls back to zeros, so a store that holds no run yields level 0, the same
 * mark that forgetLevel leaves behind.
 */
#include "campaign/SavedRun.h"

#include "engine/SettingsStore.h"

namespace saved {

Run newRun(bool hard) {
    Run run;
    run.level = 1;
    run.shopType = 1;
    run.score = 0;
    run.goal = hard ? 250 : 30;
    run.goalIncrease = hard ? 500 : 40;
    run.patience = hard ? 1.9f : 7.0f;
    run.movement = hard ? 2.0f : 5.0f;
    run.spawn = hard ? 1.4f : 3.0f;
    run.hard = hard;
    return run;
}

Run read() {
    eng::SettingsStore& store = eng::SettingsStore::get();
    Run run;
    run.shopType = store.getInteger(kShopType, 0);
    run.level = store.getInteger(kLevel, 0);
    run.score = store.getInteger(kScore, 0);
    run.goal = store.getInteger(kGoal, 0);
    run.goalIncrease = store.getInteger(kGoalIncrease, 0);
    run.spawn = store.getFloat(kSpawn, 0.0f);
    run.patience = store.getFloat(kPatience, 0.0f);
    run.movement = store.getFloat(kMovement, 0.0f);
    run.hard = store.getBool(kHard, false);
    return run;
}

void write(const Run& run) {
    eng::SettingsStore& store = eng::SettingsStore::get();
    store.setInteger(kLevel, run.level);
    store.setInteger(kShopType, run.shopType);
    store.setInteger(kScore, run.score);
    store.setInteger(kGoal, run.goal);
    store.setInteger(kGoalIncrease, run.goalIncrease);
    store.setFloat(kPatience, run.patience);
    store.setFloat(kMovement, run.movement);
    store.setFloat(kSpawn, run.spawn);
    store.setBool(kHard, run.hard);
    // Flushed after the last set, so that this one flush covers all nine values.
    store.flush();
}

void forgetLevel() {
    eng::SettingsStore& store = eng::SettingsStore::get();
    // Only the level is cleared. The other eight keys keep their old values, so the level has to
    // be tested before they are used.
    store.setInteger(kLevel, 0);
    store.flush();
}

}  // namespace saved
