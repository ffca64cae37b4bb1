// The shipped library draws: a Java thread of the VM (-Xcheck:jni) makes a GLES 2.0 context
// current, as the Android rendering view does, and calls the renderer's natives there. The title
// menu must appear in that context's pixels where the scene graph says its pictures are, and again
// after the surface was lost and a new context made (every texture uploaded anew).
#include <jni.h>

#include <string>
#include <vector>

#include "engine/FileLocator.h"
#include "engine/SceneManager.h"
#include "platform/gles/egl/EglContext.h"
#include "tests/gles/ScenePixels.h"
#include "tests/jni/JvmTest.h"

namespace jvmtest {
namespace {

constexpr int kWidth = 480, kHeight = 320;

// The GL thread's context and what it captured; touched only by that thread until it is joined.
gles::EglContext* gContext = nullptr;
std::string gContextError;
std::vector<std::vector<unsigned char>> gFrames;

jboolean JNICALL makeContextCurrent(JNIEnv*, jclass, jint width, jint height) {
    if (!gContext) gContext = new gles::EglContext();
    return gContext->create(width, height, gContextError) ? JNI_TRUE : JNI_FALSE;
}
void JNICALL captureFrame(JNIEnv*, jclass) {
    gFrames.push_back(gContext->readPixels());
}
void JNICALL dropContext(JNIEnv*, jclass) {
    gContext->destroy();
}

std::string screenClass() {
    eng::Scene* scene = eng::SceneManager::get().runningScene();
    if (!scene) return "";
    for (const auto& child : scene->getChildren())
        if (child->screenClass()) return child->screenClass();
    return "";
}

using RenderTest = JvmTest;

TEST_F(RenderTest, TheTitleMenuAppearsOnTheGlThreadAndAgainOnANewSurface) {
    eng::FileLocator::get().setAssetRoot(ASSETS_DIR);
    JNIEnv* env = harness().env();
    jclass thread = env->FindClass("com/lumostudio/coffeeshop/RenderingThread");
    ASSERT_NE(thread, nullptr);
    const JNINativeMethod natives[] = {
        {const_cast<char*>("makeContextCurrent"), const_cast<char*>("(II)Z"),
         reinterpret_cast<void*>(&makeContextCurrent)},
        {const_cast<char*>("captureFrame"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&captureFrame)},
        {const_cast<char*>("dropContext"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&dropContext)},
    };
    ASSERT_EQ(env->RegisterNatives(thread, natives, 3), JNI_OK);
    jmethodID run = env->GetStaticMethodID(thread, "run", "(IIIZ)Ljava/lang/String;");
    ASSERT_NE(run, nullptr);

    // The splash hands over after a second; the title's buttons are all in after four more.
    const int frames = 60 * 6;
    auto failure = static_cast<jstring>(
        env->CallStaticObjectMethod(thread, run, kWidth, kHeight, frames, JNI_TRUE));
    ASSERT_FALSE(env->ExceptionCheck());
    if (failure) {
        const char* text = env->GetStringUTFChars(failure, nullptr);
        ADD_FAILURE() << text << ": " << gContextError;
        env->ReleaseStringUTFChars(failure, text);
        return;
    }
    env->DeleteLocalRef(thread);
    ASSERT_EQ(screenClass(), "MainMenu");
    ASSERT_EQ(gFrames.size(), 2u);

    const char* const images[] = {"zu_menu_bg.png", "zu_menu_start.png", "zu_menu_about.png"};
    for (size_t f = 0; f < gFrames.size(); ++f) {
        SCOPED_TRACE(f == 0 ? "first surface" : "new surface");
        glestest::ScenePixels pixels(eng::DecodedImage{kWidth, kHeight, gFrames[f]},
                                     eng::SceneManager::get().runningScene());
        for (const char* image : images) {
            bool seen = false;
            for (int i = 0; i < pixels.nodeCount(); ++i) {
                if (pixels.node(i).image != image) continue;
                glestest::Match m = pixels.check(i);
                if (m.samples < 12) continue;
                seen = true;
                EXPECT_GE(m.share(), 0.9) << image << ": " << m.matches << " of " << m.samples;
            }
            EXPECT_TRUE(seen) << image << " is not where its node is";
        }
    }
}

}  // namespace
}  // namespace jvmtest
