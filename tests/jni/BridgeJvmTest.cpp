// The host bridge against real Java host classes in a VM with JNI checks on.
#include <string>
#include <vector>

#include "tests/jni/JvmTest.h"

namespace jvmtest {
namespace {

using Calls = std::vector<HostCallSeen>;

// What observe() has seen, as method name and argument. It sits at file scope because the observer
// is a plain function pointer and has nowhere to carry state.
std::vector<std::pair<std::string, std::string>> gObserved;

void observe(const char* method, const char* arg) {
    gObserved.emplace_back(method, arg ? arg : "<none>");
}

// One bridge operation with the ways to trigger it and the single call the Java host should record
// for it. The label names the operation on the C++ side, while expected.method is the Java name,
// and the two can differ: callMoPub arrives as showInterstitial.
struct Operation {
    const char* label;
    void (*viaExport)();
    void (*viaLauncher)();  // nullptr: the bridge offers no BrowserLauncher form
    HostCallSeen expected;
};

const char* const kStoreLink = "market://details?id=com.lumostudio.latte";
const char* const kPageLink = "http://www.lumostudio.com/privacy.html";

// Built on first use, so call() does not run during static initialisation. The two operations that
// take a link are wrapped in captureless lambdas, which convert to the plain function pointers
// that Operation holds.
const std::vector<Operation>& operations() {
    static const std::vector<Operation> table = {
        {"launchUrl", [] { launchUrlJNI(kStoreLink); },
         [] { BrowserLauncher::launchUrl(kStoreLink); }, call("launchUrl", kStoreLink)},
        {"callAdColony", callAdColonyJNI, BrowserLauncher::callAdColony, call("callAdColony")},
        {"initializeGreystripe", initializeGreystripeJNI, BrowserLauncher::initializeGreystripe,
         call("initializeGreystripe")},
        {"callGreystripe", callGreystripeJNI, BrowserLauncher::callGreystripe,
         call("callGreystripe")},
        {"callMoPub", callMoPubJNI, BrowserLauncher::callMoPub, call("showInterstitial")},
        {"showMoPub", showMoPubJNI, BrowserLauncher::showMoPub, call("showMoPub")},
        {"hideMoPub", hideMoPubJNI, BrowserLauncher::hideMoPub, call("hideMoPub")},
        {"leftMoPub", leftMoPubJNI, BrowserLauncher::leftMoPub, call("leftMoPub")},
        {"centerMoPub", centerMoPubJNI, BrowserLauncher::centerMoPub, call("centerMoPub")},
        {"addWebView", [] { addWebViewJNI(kPageLink); }, nullptr, call("addWebView", kPageLink)},
        {"closeWebView", closeWebViewJNI, nullptr, call("closeWebView")},
    };
    return table;
}

class BridgeTest : public JvmTest {
  protected:
    void SetUp() override {
        JvmTest::SetUp();
        // The list outlives each fixture object, so entries of an earlier test would otherwise
        // count in this one's size and equality checks.
        gObserved.clear();
        setHostCallObserver(&observe);
    }
    void TearDown() override {
        setHostCallObserver(nullptr);
        JvmTest::TearDown();
    }
};

TEST_F(BridgeTest, EveryOperationReachesItsHostMethodWithItsArgument) {
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.label);
        op.viaExport();
        // hostCalls() hands over what arrived since it was last asked, so comparing with a
        // one-element list also catches a duplicate or stray call, and the launcher form below
        // starts from an empty record.
        EXPECT_EQ(hostCalls(), Calls{op.expected});
        if (op.viaLauncher) {
            op.viaLauncher();
            EXPECT_EQ(hostCalls(), Calls{op.expected});
        }
    }
}

TEST_F(BridgeTest, ObserverSeesEachCallByItsHostMethodName) {
    launchUrlJNI(kStoreLink);
    BrowserLauncher::callMoPub();
    closeWebViewJNI();
    std::vector<std::pair<std::string, std::string>> expected = {
        {"launchUrl", kStoreLink}, {"showInterstitial", "<none>"}, {"closeWebView", "<none>"}};
    EXPECT_EQ(gObserved, expected);
    EXPECT_EQ(hostCalls().size(), 3u);
}

// Covers two- and three-byte UTF-8, spaces, percent escapes, quotes and a backslash. JNI strings
// use modified UTF-8, which equals standard UTF-8 for these characters but differs for those
// beyond the BMP.
TEST_F(BridgeTest, LinkArrivesExactlyAsGiven) {
    const std::vector<std::string> links = {
        "market://details?id=com.x.y&q=caf\xC3\xA9",
        "http://example.com/a page with spaces/?q=%20&r=\xC3\xBC\xC3\x9F",
        "market://details?id=com.lumostudio.cupcakes\"'<>\\",
        "\xE2\x98\x95 coffee",  // a BMP character of three bytes
        "",
    };
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        BrowserLauncher::launchUrl(link.c_str());
        EXPECT_EQ(hostCalls(), Calls{call("launchUrl", link)});
    }
}

TEST_F(BridgeTest, MissingLinkIsNoCall) {
    launchUrlJNI(nullptr);
    addWebViewJNI(nullptr);
    EXPECT_TRUE(hostCalls().empty());
    // A call without an argument still gets through, so the empty record above comes from the null
    // links and not from a dead bridge.
    hideMoPubJNI();
    EXPECT_EQ(hostCalls(), Calls{call("hideMoPub")});
}

TEST_F(BridgeTest, FourResultsScreensRotateThroughTheThreeNetworks) {
    adNumber = 0;
    for (int i = 0; i < 4; ++i) runInterstitialRotation();
    // From 0 the number runs 2, 3, 1, 2: the fourth step finds 1, which selects AdColony just as 0
    // does, so the cycle closes after three networks.
    EXPECT_EQ(hostCalls(), (Calls{call("callAdColony"), call("showInterstitial"),
                                  call("callGreystripe"), call("callAdColony")}));
    EXPECT_EQ(adNumber, 2);
}

TEST_F(BridgeTest, EachRotationStepCallsItsNetworkAndAdvances) {
    struct Step {
        int before;
        const char* method;
        int after;
    };
    const Step steps[] = {
        {0, "callAdColony", 2},
        {1, "callAdColony", 2},
        {2, "showInterstitial", 3},
        {3, "callGreystripe", 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.before);
        adNumber = step.before;
        runInterstitialRotation();
        EXPECT_EQ(hostCalls(), Calls{call(step.method)});
        EXPECT_EQ(adNumber, step.after);
    }
}

// The direct call reaches the same host method as the rotation's MoPub step but leaves adNumber at
// 0, so the next rotation still begins with AdColony.
TEST_F(BridgeTest, SplashInterstitialLeavesTheRotationAlone) {
    adNumber = 0;
    BrowserLauncher::callMoPub();
    EXPECT_EQ(adNumber, 0);
    runInterstitialRotation();
    EXPECT_EQ(hostCalls(), (Calls{call("showInterstitial"), call("callAdColony")}));
}

// An older host lacks "leftMoPub" and has "launchUrl" with another signature: those two find no
// method (the look-up's NoSuchMethodError is dropped) and everything else still works.
TEST_F(BridgeTest, HostLackingMethodsStillGetsEveryOtherCall) {
    bridge::setHostClassPath(kHostWithoutLeftMoPub);
    Calls expected;
    for (const Operation& op : operations()) {
        std::string name = op.expected.method;
        op.viaExport();
        if (name != "leftMoPub" && name != "launchUrl") expected.push_back(op.expected);
        // Repeats a failing look-up after each operation, so an error left pending by it would
        // disturb the next operation in the table.
        leftMoPubJNI();
    }
    EXPECT_EQ(hostCalls(), expected);
    // Guards the name filter above: of the eleven operations exactly two drop out, leaving nine.
    EXPECT_EQ(expected.size(), operations().size() - 2);
}

TEST_F(BridgeTest, HostMethodThatThrowsDoesNotStopTheNextCall) {
    bridge::setHostClassPath(kThrowingHost);
    adNumber = 0;
    runInterstitialRotation();  // the AdColony call throws in the host
    // The Java exception must be cleared before control returns here, since most JNI functions may
    // not be called while one is pending.
    EXPECT_FALSE(harness().env()->ExceptionCheck());
    // The rotation moves on from 0 to 2 although the host threw, so the next step tries MoPub and
    // does not repeat the failing network.
    EXPECT_EQ(adNumber, 2);
    runInterstitialRotation();
    launchUrlJNI(kStoreLink);  // throws as well
    hideMoPubJNI();
    EXPECT_EQ(hostCalls(), (Calls{call("callAdColony"), call("showInterstitial"),
                                  call("launchUrl", kStoreLink), call("hideMoPub")}));
}

TEST_F(BridgeTest, MissingHostClassMakesEveryCallNothing) {
    bridge::setHostClassPath("com/lumostudio/coffeeshop/NoSuchActivity");
    for (const Operation& op : operations()) op.viaExport();
    EXPECT_TRUE(hostCalls().empty());
    // The observer is told of each operation even though no host class can be found, so gObserved
    // shows what was requested and hostCalls() what arrived.
    EXPECT_EQ(gObserved.size(), operations().size());

    // A failed class look-up must not stick: once the path names an existing class, the next call
    // goes through.
    bridge::setHostClassPath(kRecordingHost);
    showMoPubJNI();
    EXPECT_EQ(hostCalls(), Calls{call("showMoPub")});
}

TEST_F(BridgeTest, NoJavaVmMakesEveryCallNothing) {
    JavaVM* vm = bridge::javaVM();
    bridge::setJavaVM(nullptr);
    for (const Operation& op : operations()) op.viaExport();
    // The saved VM goes back before the last part, which needs it to show that calls resume.
    bridge::setJavaVM(vm);
    EXPECT_TRUE(hostCalls().empty());
    hideMoPubJNI();
    EXPECT_EQ(hostCalls(), Calls{call("hideMoPub")});
}

// The fixture's "no warning" check is only worth something if the checker really speaks: a call
// made with an exception pending must show up in the captured output.
TEST(JniChecker, ReportsACallMadeWithAnExceptionPending) {
    JavaVmHarness& vm = JavaVmHarness::get();
    // Discards earlier output, so a WARNING found at the end stems from the calls below.
    vm.takeVmOutput();
    JNIEnv* env = vm.env();
    jclass missing = env->FindClass("com/lumostudio/coffeeshop/NoSuchActivity");
    EXPECT_EQ(missing, nullptr);
    jclass again = env->FindClass("java/lang/String");  // with NoClassDefFoundError pending
    // The error must not stay pending in the shared VM's environment for whatever runs next. The
    // second look-up may have returned a class or null, so its reference is released only if there
    // is one.
    env->ExceptionClear();
    if (again) env->DeleteLocalRef(again);
    EXPECT_NE(vm.takeVmOutput().find("WARNING"), std::string::npos);
}

}  // namespace
}  // namespace jvmtest
