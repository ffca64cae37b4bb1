/*
 * Turns the state of the play field into at most one tap per plan: the oldest item with a valid
 * tag names the belt, and every path that needs no tap queues a one-frame rest instead.
 */
#include "autoplay/CatchBot.h"

#include "autoplay/SceneSearch.h"
#include "engine/SceneManager.h"
#include "minigame/EGGameplayScene.h"

namespace autoplay {

int CatchBot::nextBelt(const EGGameplayScene* field) {
    // An item tag is 3 x (belt - 1) + flavour, flavour 1 to 3.
    for (const auto& egg : field->fallingEggs) {
        int tag = egg->getTag();
        // Tag 7 gives (7 - 1) / 3 + 1 = belt 3. An item with a tag outside 1 to 12 is passed over.
        if (tag >= 1 && tag <= 12) return (tag - 1) / 3 + 1;
    }
    return 0;
}

void CatchBot::plan(EGGameplayScene* field, Finger& finger) {
    if (eng::SceneManager::get().isPaused()) {
        eng::MenuItem* resume = options_.resumeWhenPaused
                                    ? SceneSearch::findItem(field->getParent(), "button_resume.png")
                                    : nullptr;
        if (resume)
            finger.tap(SceneSearch::centre(SceneSearch::worldRect(resume)));
        else
            finger.rest(1);
        return;
    }
    int belt = nextBelt(field);
    if (belt == 0 || belt == field->catcherPosition) {
        finger.rest(1);
        return;
    }
    finger.tap(kZoneCentres[belt - 1]);
    ++moves_;
    finger.rest(options_.thinkFrames);
}

}  // namespace autoplay
