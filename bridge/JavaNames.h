// Every name the Java side and this library share, in one place: the host activity class the
// bridge calls into, its eleven static methods with their JNI signatures, the host's platform
// class with its eleven static methods, and the renderer class
// whose native methods this library exports. The exported C names follow from these by the JNI
// naming rule (Java_ + class path with '/' as '_' + '_' + method); the JNI tests look every one
// of them up in libcoffeeshop.so, so a rename here that is not made in jni/ fails there.
#pragma once

namespace javanames {

// The package of every Java class of the app.
inline constexpr const char* kPackage = "com/lumostudio/coffeeshop";

// The host activity whose static methods the bridge calls (links, advertisements, web view).
inline constexpr const char* kHostActivityClass = "com/lumostudio/coffeeshop/CoffeeShopActivity";

// One static void method of the host activity.
struct HostMethod {
    const char* name;
    const char* signature;
};

inline constexpr HostMethod kLaunchUrl{"launchUrl", "(Ljava/lang/String;)V"};
inline constexpr HostMethod kCallAdColony{"callAdColony", "()V"};
inline constexpr HostMethod kInitializeGreystripe{"initializeGreystripe", "()V"};
inline constexpr HostMethod kCallGreystripe{"callGreystripe", "()V"};
inline constexpr HostMethod kShowInterstitial{"showInterstitial", "()V"};  // MoPub interstitial
inline constexpr HostMethod kShowMoPub{"showMoPub", "()V"};
inline constexpr HostMethod kHideMoPub{"hideMoPub", "()V"};
inline constexpr HostMethod kLeftMoPub{"leftMoPub", "()V"};
inline constexpr HostMethod kCenterMoPub{"centerMoPub", "()V"};
inline constexpr HostMethod kAddWebView{"addWebView", "(Ljava/lang/String;)V"};
inline constexpr HostMethod kCloseWebView{"closeWebView", "()V"};

inline constexpr HostMethod kHostMethods[] = {
    kLaunchUrl,      kCallAdColony,     kInitializeGreystripe,
    kCallGreystripe, kShowInterstitial, kShowMoPub,
    kHideMoPub,      kLeftMoPub,        kCenterMoPub,
    kAddWebView,     kCloseWebView,
};

// The host class whose static methods give the library its platform: the packaged assets, the
// folder for the settings file and the sound. A method the host lacks leaves that one service
// empty or silent.
inline constexpr const char* kPlatformClass = "com/lumostudio/coffeeshop/GamePlatform";

// An asset's bytes by its path under the asset folder ("images/Lumo.png"); null when missing.
inline constexpr HostMethod kReadAsset{"readAsset", "(Ljava/lang/String;)[B"};
// Every asset path the host holds ("images/Lumo.png", ...), asked once: whether an asset exists is
// then known without reading it. null when the host cannot tell; a host without it has every
// asset looked for by reading it.
inline constexpr HostMethod kListAssets{"listAssets", "()[Ljava/lang/String;"};
// The folder the settings file lives in (on Android the app's files folder).
inline constexpr HostMethod kDataDirectory{"dataDirectory", "()Ljava/lang/String;"};
inline constexpr HostMethod kPreloadEffect{"preloadEffect", "(Ljava/lang/String;)V"};
// An id above 0 for the playing effect, or 0 when it cannot play.
inline constexpr HostMethod kPlayEffect{"playEffect", "(Ljava/lang/String;Z)I"};
inline constexpr HostMethod kStopEffect{"stopEffect", "(I)V"};
inline constexpr HostMethod kPauseAllEffects{"pauseAllEffects", "()V"};
inline constexpr HostMethod kResumeAllEffects{"resumeAllEffects", "()V"};
inline constexpr HostMethod kPlayBackgroundMusic{"playBackgroundMusic", "(Ljava/lang/String;Z)V"};
inline constexpr HostMethod kStopBackgroundMusic{"stopBackgroundMusic", "()V"};
inline constexpr HostMethod kPauseBackgroundMusic{"pauseBackgroundMusic", "()V"};
inline constexpr HostMethod kResumeBackgroundMusic{"resumeBackgroundMusic", "()V"};

inline constexpr HostMethod kPlatformMethods[] = {
    kReadAsset,           kListAssets,          kDataDirectory,        kPreloadEffect,
    kPlayEffect,          kStopEffect,          kPauseAllEffects,      kResumeAllEffects,
    kPlayBackgroundMusic, kStopBackgroundMusic, kPauseBackgroundMusic, kResumeBackgroundMusic,
};

// The host's rendering view class, which declares the library's native methods as
// `private static native` members.
inline constexpr const char* kRendererClass = "com/lumostudio/coffeeshop/GameRenderer";

// One native method of the renderer class: its Java name, JNI signature and the C symbol the
// library exports for it.
struct NativeMethod {
    const char* name;
    const char* signature;
    const char* symbol;
};

// The symbol prefix of the renderer's natives, as a macro so that jni/ can paste it onto the
// method names when it defines the entries.
#define COFFEESHOP_RENDERER_NATIVE(method) Java_com_lumostudio_coffeeshop_GameRenderer_##method
#define COFFEESHOP_STRINGIFY_(x) #x
#define COFFEESHOP_STRINGIFY(x) COFFEESHOP_STRINGIFY_(x)
#define COFFEESHOP_RENDERER_SYMBOL(method) COFFEESHOP_STRINGIFY(COFFEESHOP_RENDERER_NATIVE(method))

inline constexpr NativeMethod kNativeMethods[] = {
    {"nativeInit", "(II)V", COFFEESHOP_RENDERER_SYMBOL(nativeInit)},
    {"nativeRender", "()V", COFFEESHOP_RENDERER_SYMBOL(nativeRender)},
    {"nativeTouchesBegin", "(IFF)V", COFFEESHOP_RENDERER_SYMBOL(nativeTouchesBegin)},
    {"nativeTouchesMove", "(IFF)V", COFFEESHOP_RENDERER_SYMBOL(nativeTouchesMove)},
    {"nativeTouchesEnd", "(IFF)V", COFFEESHOP_RENDERER_SYMBOL(nativeTouchesEnd)},
    {"nativeTouchesCancel", "(IFF)V", COFFEESHOP_RENDERER_SYMBOL(nativeTouchesCancel)},
    {"nativeOnPause", "()V", COFFEESHOP_RENDERER_SYMBOL(nativeOnPause)},
    {"nativeOnResume", "()V", COFFEESHOP_RENDERER_SYMBOL(nativeOnResume)},
    {"nativeSetSafeInsets", "(IIII)V", COFFEESHOP_RENDERER_SYMBOL(nativeSetSafeInsets)},
    {"nativeOnBack", "()Z", COFFEESHOP_RENDERER_SYMBOL(nativeOnBack)},
};

// The JNI version the library asks for and reports from JNI_OnLoad (1.4).
inline constexpr int kJniVersion = 0x00010004;

}  // namespace javanames
