// The JNI bridge against a real JVM, started once for the program, with Java stand-ins of the
// platform app class, the icons plugin and the Android classes it calls (compiled at build time).
// Checks the active session's round trip through new instances, platform classes that are missing
// or broken, the look-through of installed apps, the launch of a sibling app, and that no Java
// exception is left pending and no local reference kept.
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#if defined(SUMAS_JNI_STANDINS_JAR)

#include "engine/core/Engine.h"
#include "platform/services/BixAppPluginBridge.h"
#include "platform/services/JniPlatformAppBridge.h"
#include "platform/services/PluginWrapper.h"
#include "tests/platform/services/IconPicture.h"
#include "tests/support/TempDirectory.h"

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform_testing {
namespace {

using Vorsa::Framework::Managers::BixAppPluginBridge;
using Vorsa::Framework::Managers::JniPlatformAppBridge;
using Vorsa::Framework::Managers::PlatformAppBridge;
using Vorsa::Framework::Managers::PluginWrapper;

constexpr const char* kOwnPackage = "com.x.mx.vorsa.sumas";

// What the JVM printed: with -Xcheck:jni it reports JNI misuse (a call made while an exception is
// pending, a Java call whose exception was never checked) there rather than failing the call.
std::string& JvmOutput() {
    // A function-local static is constructed on first use, so the buffer exists even for messages
    // the JVM prints while it is still starting.
    static std::string output;
    return output;
}

// Called by the JVM in place of its own printing. vsnprintf keeps at most 1023 characters plus the
// closing NUL but returns the full length: a message of 1500 characters adds its first 1023 to the
// buffer and reports 1500.
extern "C" jint JNICALL KeepJvmOutput(FILE* /*stream*/, const char* format, va_list arguments) {
    char line[1024];
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    JvmOutput().append(line);
    return length;
}

// The program's JVM: a process can create only one, and it is never destroyed.
JavaVM* TheJvm() {
    // The initialiser runs once and its result is kept even when it is null, so after a failed
    // start each later SetUp fails its own assertion and no second creation is tried.
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + SUMAS_JNI_STANDINS_JAR;
        JavaVMOption options[5];
        // The option points into classPath's own buffer, so the string must stay alive and
        // unchanged until JNI_CreateJavaVM has returned.
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xmx64m");
        options[2].optionString = const_cast<char*>("-XX:-UsePerfData");  // no files under /tmp
        options[3].optionString = const_cast<char*>("-Xcheck:jni");
        options[4].optionString = const_cast<char*>("vfprintf");
        // The "vfprintf" option takes its function through extraInfo. Without this hook the
        // -Xcheck:jni warnings would go to the process's own output and TearDown would have
        // nothing to search.
        options[4].extraInfo = reinterpret_cast<void*>(&KeepJvmOutput);
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 5;
        args.options = options;
        // An option the JVM does not know makes the creation fail, so a misspelt one shows up as a
        // null VM and is not silently dropped.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            // The cast gives both returns the type JavaVM*. A bare nullptr would make the lambda's
            // deduced return types disagree.
            return static_cast<JavaVM*>(nullptr);
        }
        return created;
    }();
    return vm;
}

class JniBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vm = TheJvm();
        ASSERT_NE(vm, nullptr) << "the JVM could not be started";
        // GetEnv succeeds only on a thread attached to the JVM. The thread that created the JVM is
        // attached, and the tests run on it.
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
        // Makes room for 64 local references. The seven installs of SiblingAppsTest alone take 27:
        // a class, a byte array and a package name each, plus six labels. A test that needs many
        // more has to raise the number.
        ASSERT_EQ(env->PushLocalFrame(64), 0);
        callStatic("mx/vorsa/bixapp/BixApp", "reset", "()V");
        callStatic("android/content/pm/PackageManager", "reset", "()V");
        jclass activityClass = env->FindClass("android/app/Activity");
        ASSERT_NE(activityClass, nullptr);
        jmethodID make = env->GetMethodID(activityClass, "<init>", "(Ljava/lang/String;)V");
        activity = env->NewObject(activityClass, make, env->NewStringUTF(kOwnPackage));
        ASSERT_FALSE(env->ExceptionCheck());
        ASSERT_NE(activity, nullptr);
        previous = PlatformAppBridge::SetCurrent(nullptr);
    }
    void TearDown() override {
        // The search covers what was printed since the previous TearDown, so a misuse fails the
        // test that caused it; for the first test it includes the JVM's startup output. The clear
        // that follows keeps one warning from failing every later test.
        EXPECT_EQ(JvmOutput().find("WARNING"), std::string::npos) << JvmOutput();
        JvmOutput().clear();
        PlatformAppBridge::SetCurrent(previous);
        // env is still null when SetUp stopped before GetEnv, and then there is no frame to pop.
        // An exception left pending would stay on this thread and disturb the next test, so it is
        // cleared here.
        if (env != nullptr) {
            env->ExceptionClear();
            env->PopLocalFrame(nullptr);
        }
    }

    // Fits only static Java methods that take and return nothing, as no arguments are passed on.
    // FindClass wants slashes in className, unlike the dotted names the tests put in ClassNames.
    void callStatic(const char* className, const char* method, const char* signature) {
        jclass type = env->FindClass(className);
        ASSERT_NE(type, nullptr) << className;
        env->CallStaticVoidMethod(type, env->GetStaticMethodID(type, method, signature));
        ASSERT_FALSE(env->ExceptionCheck());
    }

    // Installs an app in the package manager stand-in; a null label makes reading it fail.
    void install(const char* label, const char* packageName, bool system, const std::string& icon) {
        jclass manager = env->FindClass("android/content/pm/PackageManager");
        jmethodID installMethod =
            env->GetStaticMethodID(manager, "install", "(Ljava/lang/String;Ljava/lang/String;Z[B)V");
        // The Java array gets its own copy of the bytes, so icon may be a temporary. An empty icon
        // becomes an array of length zero, not null.
        jbyteArray bytes = env->NewByteArray(static_cast<jsize>(icon.size()));
        env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(icon.size()),
                                reinterpret_cast<const jbyte*>(icon.data()));
        env->CallStaticVoidMethod(manager, installMethod, label ? env->NewStringUTF(label) : nullptr,
                                  env->NewStringUTF(packageName), system ? JNI_TRUE : JNI_FALSE, bytes);
        ASSERT_FALSE(env->ExceptionCheck());
    }

    // The packages the activity stand-in started, joined with ",".
    std::string startedPackages() {
        jmethodID started =
            env->GetMethodID(env->GetObjectClass(activity), "startedPackages", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallObjectMethod(activity, started));
        // The exception is checked before the string is touched, since few JNI calls are allowed
        // while one is pending. "(failed)" matches no expected list, whereas "" would read as
        // nothing having been started.
        if (env->ExceptionCheck() || text == nullptr) {
            env->ExceptionClear();
            return "(failed)";
        }
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string result(chars);
        // chars is valid only until this release, so result has to be filled before it.
        env->ReleaseStringUTFChars(text, chars);
        return result;
    }

    // Each call makes a separate instance, which lets a test write through one bridge and read
    // through another.
    std::shared_ptr<JniPlatformAppBridge> bridge(JniPlatformAppBridge::ClassNames names = {}) {
        return std::make_shared<JniPlatformAppBridge>(vm, activity, std::move(names));
    }

    JavaVM* vm{nullptr};
    JNIEnv* env{nullptr};
    // A local reference from SetUp's frame: usable on this thread only, and no longer valid once
    // TearDown pops the frame.
    jobject activity{nullptr};
    std::shared_ptr<PlatformAppBridge> previous;
    testing_support::LogCapture log;
};

// ---- the active session ----

TEST_F(JniBridgeTest, NothingWrittenReadsAsEmpty) {
    // The optional must hold "", not be empty, so a read that failed cannot pass for a session
    // that was never written.
    EXPECT_EQ(bridge()->ReadActiveSession(), std::optional<std::string>(""));
    EXPECT_FALSE(env->ExceptionCheck());
}

// The NUL is added as a separate char because a string literal with a NUL inside would be cut
// there when converted to std::string.
TEST_F(JniBridgeTest, AWrittenSessionIsReadBackThroughNewInstances) {
    // Text outside the basic plane and a NUL travel unchanged (modified UTF-8 would alter both).
    const std::string session = std::string(R"({"playerData":{"username":"Zoë 🦊)") + '\0' + R"("}})";
    PlatformAppBridge::SetCurrent(bridge());
    BixAppPluginBridge::SetLoggedUserInfo(session);

    // Replaces the writing bridge before the read, so the text cannot come from state held in the
    // instance that wrote it.
    PlatformAppBridge::SetCurrent(bridge());
    EXPECT_EQ(BixAppPluginBridge::GetLoggedUserInfo(), session);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(JniBridgeTest, WithoutAnActivityTheClassIsFoundByName) {
    auto writer = std::make_shared<JniPlatformAppBridge>(vm, nullptr);
    ASSERT_TRUE(writer->WriteActiveSession("{}"));

    EXPECT_EQ(std::make_shared<JniPlatformAppBridge>(vm, nullptr)->ReadActiveSession(),
              std::optional<std::string>("{}"));
}

// A game whose platform classes live under other names sets them as platform settings; the bridge
// made without names (as the system's own bridge is) follows them.
TEST_F(JniBridgeTest, TheClassNamesComeFromThePlatformSettings) {
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    Vorsa::Framework::Managers::RegisterPlatformSettings(world.settings());
    EXPECT_TRUE(std::make_shared<JniPlatformAppBridge>(vm, activity)->WriteActiveSession("{}"))
        << "the default names reach the platform app";

    // The names change only after a write with the default ones has succeeded, so the failure
    // below is due to the new name. The single error counted at the end also shows that the first
    // write logged none.
    world.settings().set(Vorsa::Framework::Managers::PlatformSettings::kAndroidAppClass,
                         "mx.vorsa.bixapp.Missing");
    world.settings().set(Vorsa::Framework::Managers::PlatformSettings::kAndroidIconsPluginClass,
                         "mx.vorsa.Elsewhere");
    const JniPlatformAppBridge::ClassNames names = JniPlatformAppBridge::ClassNames::FromSettings();
    EXPECT_EQ(names.platformApp, "mx.vorsa.bixapp.Missing");
    EXPECT_EQ(names.iconsPlugin, "mx.vorsa.Elsewhere");
    EXPECT_FALSE(std::make_shared<JniPlatformAppBridge>(vm, activity)->WriteActiveSession("{}"));
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Active session not written"), 1);
    EXPECT_FALSE(env->ExceptionCheck());
}

// One way for the platform class to be out of reach. withActivity chooses between handing the
// bridge the activity and handing it null, so a missing class is tried with both.
struct UnreachableCase {
    const char* name;
    const char* platformClass;
    bool withActivity;
};

class UnreachablePlatformTest : public JniBridgeTest,
                                public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(UnreachablePlatformTest, ReadsEmptyAndFailsTheWriteWithOneLineEach) {
    const UnreachableCase& c = GetParam();
    JniPlatformAppBridge::ClassNames names;
    names.platformApp = c.platformClass;
    PlatformAppBridge::SetCurrent(
        std::make_shared<JniPlatformAppBridge>(vm, c.withActivity ? activity : nullptr, names));

    BixAppPluginBridge::SetLoggedUserInfo("{}");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Active session not written"), 1);
    EXPECT_EQ(BixAppPluginBridge::GetLoggedUserInfo(), "");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Active session not read"), 1);
    // The two counts above would still hold if other lines had been logged; the total rules those
    // out.
    EXPECT_EQ(log.lines().size(), 2u);
}

// An absent class, a class without the methods and methods that throw must all look the same to
// callers. The names become part of the test names, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Classes, UnreachablePlatformTest,
    ::testing::Values(UnreachableCase{"MissingClass", "mx.vorsa.bixapp.Missing", true},
                      UnreachableCase{"MissingClassByName", "mx.vorsa.bixapp.Missing", false},
                      UnreachableCase{"MissingMethods", "mx.vorsa.bixapp.Incomplete", true},
                      UnreachableCase{"ThrowingMethods", "mx.vorsa.bixapp.Broken", true}),
    [](const ::testing::TestParamInfo<UnreachableCase>& param) { return std::string(param.param.name); });

// ---- sibling apps ----

class SiblingAppsTest : public JniBridgeTest {
  protected:
    void SetUp() override {
        JniBridgeTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // checked here before install uses env.
        if (HasFatalFailure()) {
            return;
        }
        // Of the seven apps, five have a reason to stay off the offline list: a system app, the
        // own package, a package without "mx.vorsa", a null label and an icon that is no picture.
        // Restas and Tablas remain.
        install("Settings", "mx.vorsa.system.settings", true, icon);
        install("Sumas", kOwnPackage, false, icon);
        install("Restas", "com.x.mx.vorsa.y", false, icon);
        install("Browser", "org.other.browser", false, icon);
        install(nullptr, "com.nolabel.mx.vorsa", false, icon);
        install("Broken icon", "com.badicon.mx.vorsa", false, "not a picture");
        // This icon is 5 x 2 where the shared one is 3 x 4, so the sizes in the offline list tell
        // whether each app got its own picture.
        install("Tablas", "mx.vorsa.tablas", false, PngBytes(5, 2, 10, 220, 30));
    }

    std::string icon = PngBytes(3, 4, 200, 30, 40);
};

TEST_F(SiblingAppsTest, TheLookThroughReadsEveryInstalledAppAndLeavesOutOnlyTheUnreadable) {
    auto jni = bridge();
    std::vector<std::string> seen;
    std::vector<std::string> system;

    // Nothing is filtered at this level: the system app, the own package and the foreign one are
    // all visited. The icon reader is not called, so the app with the bad icon is visited too, and
    // six of the seven arrive.
    ASSERT_TRUE(jni->ForEachInstalledApp(
        [&](const PlatformAppBridge::InstalledApp& app, const PlatformAppBridge::IconReader&) {
            seen.push_back(app.label + "|" + app.packageName);
            if (app.system) {
                system.push_back(app.packageName);
            }
        }));

    EXPECT_EQ(seen,
              (std::vector<std::string>{"Settings|mx.vorsa.system.settings", "Sumas|com.x.mx.vorsa.sumas",
                                        "Restas|com.x.mx.vorsa.y", "Browser|org.other.browser",
                                        "Broken icon|com.badicon.mx.vorsa", "Tablas|mx.vorsa.tablas"}));
    EXPECT_EQ(system, (std::vector<std::string>{"mx.vorsa.system.settings"}));
    EXPECT_EQ(log.count(engine::LogLevel::Error, "no label for com.nolabel.mx.vorsa"), 1);
    EXPECT_EQ(jni->OwnPackageName(), std::optional<std::string>(kOwnPackage));
    EXPECT_FALSE(env->ExceptionCheck());
    // The flags passed were PackageManager.GET_META_DATA.
    jclass manager = env->FindClass("android/content/pm/PackageManager");
    EXPECT_EQ(env->GetStaticIntField(manager, env->GetStaticFieldID(manager, "lastFlags", "I")), 128);
}

TEST_F(SiblingAppsTest, TheOfflineListHoldsTheSiblingsWithTheirDecodedIcons) {
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    PlatformAppBridge::SetCurrent(bridge());
    auto& wrapper = world.createObject("GameRecommendations")->addComponent<PluginWrapper>();

    wrapper.GetRecommendationsOffline();

    ASSERT_EQ(wrapper.appData.size(), 2u);
    // The indexes rely on appData following the order of the look-through, in which Restas was
    // installed before Tablas.
    EXPECT_EQ(wrapper.appData[0].gameName, "Restas");
    EXPECT_EQ(wrapper.appData[0].paqName, "com.x.mx.vorsa.y");
    EXPECT_EQ(wrapper.appData[0].icon->width(), 3);
    EXPECT_EQ(wrapper.appData[0].icon->height(), 4);
    EXPECT_EQ(wrapper.appData[1].paqName, "mx.vorsa.tablas");
    EXPECT_EQ(wrapper.appData[1].icon->width(), 5);
    // The picture has one colour, so any pixel would do. Its red 10, green 220 and blue 30 all
    // differ, so swapped channels would show.
    const engine::render::Color middle = wrapper.appData[1].icon->pixel(1, 1);
    EXPECT_EQ(engine::render::Color::toByte(middle.r), 10);
    EXPECT_EQ(engine::render::Color::toByte(middle.g), 220);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "com.badicon.mx.vorsa"), 1);
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(SiblingAppsTest, EveryLocalReferenceIsReleased) {
    // The stand-ins hand out fresh objects and watch them through weak references: one the bridge
    // still held through a local reference would survive a full collection.
    auto jni = bridge();
    int iconsRead = 0;
    ASSERT_TRUE(jni->ForEachInstalledApp(
        [&iconsRead](const PlatformAppBridge::InstalledApp&, const PlatformAppBridge::IconReader& readIcon) {
            std::string error;
            iconsRead += readIcon(error) ? 1 : 0;
        }));
    std::string error;
    ASSERT_EQ(jni->Launch("com.x.mx.vorsa.y", error), PlatformAppBridge::LaunchResult::Started);
    // Six of the seven apps reach the visitor, as the one without a label is dropped. The bytes of
    // "not a picture" count as read, because only decoding them fails. The check makes sure the
    // icon path really ran before references are counted.
    ASSERT_EQ(iconsRead, 6);

    jclass manager = env->FindClass("android/content/pm/PackageManager");
    const jint reachable =
        env->CallStaticIntMethod(manager, env->GetStaticMethodID(manager, "reachableHandedOut", "()I"));
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(reachable, 0);
}

TEST_F(SiblingAppsTest, ALaunchStartsTheSiblingsIntent) {
    auto jni = bridge();
    std::string error;

    EXPECT_EQ(jni->Launch("com.x.mx.vorsa.y", error), PlatformAppBridge::LaunchResult::Started);
    EXPECT_EQ(jni->Launch("org.not.installed", error), PlatformAppBridge::LaunchResult::NoLaunchIntent);
    // Started packages are joined with ",", so a single name also proves that the launch of the
    // package that is not installed started nothing.
    EXPECT_EQ(startedPackages(), "com.x.mx.vorsa.y");
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(SiblingAppsTest, ALaunchTheSystemRefusesFailsWithItsReason) {
    std::string error;

    EXPECT_EQ(bridge()->Launch("com.fails.mx.vorsa", error), PlatformAppBridge::LaunchResult::Failed);
    // Looks for the Java exception's class and message inside the error, so other text around them
    // does not matter.
    EXPECT_NE(error.find("java.lang.SecurityException: not allowed to ask for com.fails.mx.vorsa"),
              std::string::npos)
        << error;
    EXPECT_EQ(startedPackages(), "");
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(SiblingAppsTest, APressedSlotLaunchesItsAppOnceAfterRepeatedLayouts) {
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    PlatformAppBridge::SetCurrent(bridge());
    engine::SceneObject* root = world.createObject("GameRecommendations");
    auto& wrapper = root->addComponent<PluginWrapper>();
    std::vector<PluginWrapper::Slot> slots;
    for (const char* name : {"Game0", "Game1"}) {
        engine::SceneObject* go = world.createObject(name, root);
        engine::SceneObject* press = world.createObject("Button", go);
        press->addComponent<engine::ui::RawImage>();
        slots.push_back(
            {go->ref(),
             world.createObject("Name", go)->addComponent<engine::ui::Text>().ref<engine::ui::Text>(),
             press->addComponent<engine::ui::Button>().ref<engine::ui::Button>()});
    }
    wrapper.game = slots;
    // Each layout sets up the buttons again. If press handlers piled up, one press after four
    // layouts would start the app four times, and startedPackages would return the name repeated
    // with commas.
    for (int layout = 0; layout < 4; ++layout) {
        wrapper.GetRecommendationsOffline();
    }

    slots[0].button->onClick.emit();

    // The order of the apps is random, so the expected package is taken from the list's own entry
    // for slot 0.
    EXPECT_EQ(startedPackages(), wrapper.downloadLink[0]);
}

TEST_F(SiblingAppsTest, AMissingIconsPluginFindsNoAppsAndLeavesNoException) {
    JniPlatformAppBridge::ClassNames names;
    // Only the plugin's name is changed and the platform app's keeps its default, so the failure
    // can be put down to the plugin.
    names.iconsPlugin = "mx.vorsa.bixapp.gamesicons.Missing";
    int visited = 0;

    EXPECT_FALSE(
        bridge(names)->ForEachInstalledApp([&visited](const PlatformAppBridge::InstalledApp&,
                                                      const PlatformAppBridge::IconReader&) { ++visited; }));

    EXPECT_EQ(visited, 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Installed apps not read"), 1);
    EXPECT_FALSE(env->ExceptionCheck());
}

}  // namespace
}  // namespace platform_testing

#else

TEST(JniBridgeTest, NeedsAJdk) {
    GTEST_SKIP() << "No JDK was found when this build was configured (install default-jdk-headless, "
                    "tools/install-deps does): the JNI bridge is not built and cannot be checked";
}

#endif
