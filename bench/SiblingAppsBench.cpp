// The offline look-through of installed apps that blocks one frame, through the JNI bridge into a
// real JVM with the Java stand-ins of the tests: a phone with N installed apps, one in ten a sibling
// app with a 96x96 PNG icon that is decoded into a texture. Also the launch of one sibling app.
// Reported: time per look-through and per installed app.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/services/JniPlatformAppBridge.h"
#include "platform/services/PluginWrapper.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <jni.h>

#include <filesystem>
#include <string>

namespace {

using Vorsa::Framework::Managers::JniPlatformAppBridge;
using Vorsa::Framework::Managers::PlatformAppBridge;
using Vorsa::Framework::Managers::PluginWrapper;

// Draws a colour gradient and encodes it as PNG in memory; the returned string holds exactly the
// encoded bytes, with no file written.
std::string Icon() {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            // The pitch is a row's length in bytes and may include padding, so dividing it by the
            // 4 bytes of a pixel gives the step from one row to the next.
            auto* pixel = static_cast<Uint32*>(picture->pixels) +
                          static_cast<std::ptrdiff_t>(y) * (picture->pitch / 4) + x;
            *pixel =
                SDL_MapRGBA(picture->format, static_cast<Uint8>(x * 2), static_cast<Uint8>(y * 2), 90, 255);
        }
    }
    // A memory stream of this kind cannot grow, so the buffer is made far larger than the picture:
    // 96 x 96 pixels of 4 bytes are 36,864 bytes raw, against 262,144 here.
    std::string buffer(std::size_t{256} * 1024, '\0');
    SDL_RWops* memory = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 leaves the stream open after saving, because its position is read next as the length
    // of the PNG. The stream is then closed by hand.
    IMG_SavePNG_RW(picture, memory, 0);
    buffer.resize(static_cast<std::size_t>(SDL_RWtell(memory)));
    SDL_RWclose(memory);
    SDL_FreeSurface(picture);
    return buffer;
}

// Starts the JVM on the first call and returns the same environment afterwards, since a process
// cannot create a second one. A failed start is remembered too, as nullptr, so callers check for
// it. A JNIEnv is valid only on its own thread, here the one that made the first call.
JNIEnv* Jvm() {
    static JNIEnv* env = [] {
        std::string classPath = std::string("-Djava.class.path=") + SUMAS_JNI_STANDINS_JAR;
        JavaVMOption options[2];
        // The option points into classPath, which therefore has to live until JNI_CreateJavaVM
        // returns.
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-XX:-UsePerfData");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        JavaVM* vm = nullptr;
        JNIEnv* created = nullptr;
        return JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&created), &args) == JNI_OK ? created : nullptr;
    }();
    return env;
}

// Installs count apps, one in ten a sibling app, and returns an activity of the running app.
jobject Phone(JNIEnv* env, int count) {
    // The local references made here, the returned activity included, are freed by the caller's
    // PopLocalFrame, so call this inside a pushed frame.
    jclass manager = env->FindClass("android/content/pm/PackageManager");
    env->CallStaticVoidMethod(manager, env->GetStaticMethodID(manager, "reset", "()V"));
    // The tests' watch over handed-out objects would grow with every iteration.
    env->SetStaticBooleanField(manager, env->GetStaticFieldID(manager, "watching", "Z"), JNI_FALSE);
    jmethodID install =
        env->GetStaticMethodID(manager, "install", "(Ljava/lang/String;Ljava/lang/String;Z[B)V");
    const std::string icon = Icon();
    // One Java array serves every install, so the icon is copied into the JVM once, whatever the
    // count.
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(icon.size()));
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(icon.size()),
                            reinterpret_cast<const jbyte*>(icon.data()));
    for (int i = 0; i < count; ++i) {
        // Indexes 0, 10, 20 and so on become siblings, so 50 apps hold 5 and 200 hold 20. The
        // index in the name keeps package names distinct.
        const bool sibling = i % 10 == 0;
        const std::string name = (sibling ? "com.x.mx.vorsa.game" : "org.other.app") + std::to_string(i);
        jstring label = env->NewStringUTF(("App " + std::to_string(i)).c_str());
        jstring packageName = env->NewStringUTF(name.c_str());
        // The flag is set for indexes 3, 10, 17 and so on. As 7 and 10 share no factor, it falls
        // on some siblings too, such as 10 and 80, but not on 100.
        env->CallStaticVoidMethod(manager, install, label, packageName, i % 7 == 3 ? JNI_TRUE : JNI_FALSE,
                                  bytes);
        // Released in each round, or 800 apps would pile up 1,600 local references in a frame that
        // was pushed for 64.
        env->DeleteLocalRef(label);
        env->DeleteLocalRef(packageName);
    }
    jclass activityClass = env->FindClass("android/app/Activity");
    jstring own = env->NewStringUTF("com.x.mx.vorsa.sumas");
    return env->NewObject(activityClass, env->GetMethodID(activityClass, "<init>", "(Ljava/lang/String;)V"),
                          own);
}

// Times the whole look-through for a phone of state.range(0) apps. The phone, the engine and the
// bridge are built once, outside the timed loop.
void BM_OfflineLookThrough(benchmark::State& state) {
    JNIEnv* env = Jvm();
    if (env == nullptr) {
        state.SkipWithError("the JVM could not be started");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    env->PushLocalFrame(64);
    jobject activity = Phone(env, count);
    engine::Log::setConsoleEnabled(false);
    engine::Engine world{engine::EngineConfig{std::filesystem::temp_directory_path(), {}, 1}};
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    PlatformAppBridge::SetCurrent(std::make_shared<JniPlatformAppBridge>(vm, activity));
    std::size_t found = 0;
    for (auto _ : state) {
        // Each iteration works on a new component, so no result of the previous one is carried
        // over. Creating and destroying its object is part of the measured time.
        auto& wrapper = world.createObject("GameRecommendations")->addComponent<PluginWrapper>();
        wrapper.GetRecommendationsOffline();
        found = wrapper.appData.size();
        world.destroy(&wrapper.object());
    }
    state.counters["siblings"] = static_cast<double>(found);
    // The rate counts the apps of all iterations per second, and kInvert turns it into seconds per
    // app: 200 apps in a 10 ms iteration give 50 microseconds.
    state.counters["per_app"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The current bridge is replaced while the frame still holds the activity, and a later run
    // does not start with this phone's bridge.
    PlatformAppBridge::SetCurrent(nullptr);
    env->PopLocalFrame(nullptr);
}
BENCHMARK(BM_OfflineLookThrough)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

// Times Launch alone on a bridge used directly, without an engine. The package exists because
// index 100 is below the 200 installed apps and divisible by 10.
void BM_LaunchSibling(benchmark::State& state) {
    JNIEnv* env = Jvm();
    if (env == nullptr) {
        state.SkipWithError("the JVM could not be started");
        return;
    }
    env->PushLocalFrame(64);
    jobject activity = Phone(env, 200);
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    JniPlatformAppBridge bridge(vm, activity);
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bridge.Launch("com.x.mx.vorsa.game100", error));
    }
    env->PopLocalFrame(nullptr);
}
BENCHMARK(BM_LaunchSibling)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
