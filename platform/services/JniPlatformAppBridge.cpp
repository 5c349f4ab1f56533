/*
 * Reaches Java through JNI to read and write the active session, find this app's package name,
 * walk the installed apps and launch one of them. A call gets the current thread's JNIEnv from Env
 * and then looks up its classes and methods afresh; between calls the bridge keeps the VM, a
 * global reference to the activity and the class names. Local releases references on every way
 * out, while Steps clears a Java exception after a call and holds its text, because most JNI
 * functions may not run with one pending. The session calls make a new platform app object each
 * time through NewPlatformApp. Text crosses as UTF-16, converted by ToUtf8 and NewJavaString.
 */
#include "platform/services/JniPlatformAppBridge.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Vorsa::Framework::Managers {

namespace {

// A local reference released when it goes out of scope, so that no path leaks one (a look-through
// of hundreds of installed apps would otherwise overflow the local reference table).
template <class T>
class Local {
  public:
    // Takes over the reference, which may be null; callers test the object as a bool. A JNIEnv and
    // its local references belong to one thread, so a Local must stay on the thread that made it.
    Local(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~Local() {
        if (ref_ != nullptr) {
            // DeleteLocalRef is among the few JNI functions allowed while an exception is pending,
            // so a Local may end its life on a failing path.
            env_->DeleteLocalRef(ref_);
        }
    }
    // Empties the source, otherwise both destructors would delete the same reference. LoadClass
    // and NewPlatformApp hand their results out through this move.
    Local(Local&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;
    Local& operator=(Local&&) = delete;

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

  private:
    JNIEnv* env_;
    T ref_;
};

// Clears a pending Java exception; its text (Throwable.toString) when there was one.
std::optional<std::string> TakeException(JNIEnv* env);

// UTF-8 text from a Java string (UTF-16); GetStringUTFChars would give modified UTF-8, which
// differs for characters outside the basic plane and for NUL.
std::string ToUtf8(JNIEnv* env, jstring text) {
    // A null string reads as empty text; ReadActiveSession relies on this when Java returns null
    // for the session.
    if (text == nullptr) {
        return {};
    }
    // Counts UTF-16 units, not characters. GetStringRegion copies them into our own buffer, so
    // there is nothing to release afterwards.
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t code = units[i];
        // A high surrogate counts only together with the low one after it. D83D DE00 gives 0x10000
        // + (0x3D << 10) + 0x200 = 0x1F600, and the extra step of i skips the second half.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;  // a lone surrogate has no UTF-8 form
        }
        // The size of the code decides the number of bytes: 0xE9 takes two (C3 A9), 0x20AC three
        // (E2 82 AC), 0x1F600 four. NUL becomes a plain zero byte, so the result can hold zeros
        // inside.
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

// The UTF-16 units of a UTF-8 text; bytes that do not form a character become U+FFFD, so a text
// with a stray byte still reaches Java instead of aborting the runtime's checks.
std::vector<jchar> ToUtf16(const std::string& text) {
    std::vector<jchar> out;
    // Enough for any input: one byte, valid or not, gives at most one unit, two or three bytes
    // give one, and four bytes give two.
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        int extra = 0;
        std::uint32_t code = 0;
        // The smallest code that really needs this many bytes. It exposes overlong forms: C0 80
        // decodes to 0, which is below 0x80, and is refused.
        std::uint32_t least = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            // The mask keeps the lead byte's payload bits; each following byte adds six more
            // below.
            extra = 1, code = lead & 0x1Fu, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0Fu, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07u, least = 0x10000;
        } else {
            // A continuation byte without a lead, or a byte from F8 up, starts no character.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Makes sure the last byte of the sequence exists before any is read. A text ending in E2
        // 82 fails here, since 0 + 2 is not below its size of 2.
        bool valid = i + static_cast<std::size_t>(extra) < size;
        for (int k = 1; valid && k <= extra; ++k) {
            const unsigned char next = bytes[i + static_cast<std::size_t>(k)];
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (!valid || code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Steps over the lead byte only, so what follows is looked at again. C3 41 becomes
            // U+FFFD and then "A"; skipping the whole sequence would lose the letter.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // The reverse of the joining in ToUtf8: 0x1F600 less 0x10000 is 0xF600, whose upper
            // ten bits give D83D and lower ten DE00.
            code -= 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (code >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(code));
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

Local<jstring> NewJavaString(JNIEnv* env, const std::string& text) {
    const std::vector<jchar> units = ToUtf16(text);
    // The length is passed explicitly, so a NUL inside the text does not cut it short. On failure
    // the Local is empty and an exception may be pending, so callers check it with Steps::Failed
    // before going on.
    return Local<jstring>(env, env->NewString(units.data(), static_cast<jsize>(units.size())));
}

std::optional<std::string> TakeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return std::nullopt;
    }
    // The order matters: the throwable has to be fetched before ExceptionClear forgets it, and the
    // exception has to be cleared before FindClass may be called.
    Local<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    std::string text = "Java exception";
    Local<jclass> throwableClass(env, env->FindClass("java/lang/Throwable"));
    if (throwableClass) {
        jmethodID toString = env->GetMethodID(throwableClass.get(), "toString", "()Ljava/lang/String;");
        if (toString != nullptr && thrown) {
            Local<jstring> described(env,
                                     static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
            // toString is Java code and can throw as well; the general text then stays.
            if (!env->ExceptionCheck() && described) {
                text = ToUtf8(env, described.get());
            }
        }
    }
    // Drops whatever the lookups or toString above have thrown, so the caller gets the environment
    // back with nothing pending.
    env->ExceptionClear();
    return text;
}

// The steps of one bridge call: each step checks for a Java exception or a missing result and
// keeps the first failure's text, so the call can end with one log line.
class Steps {
  public:
    explicit Steps(JNIEnv* env) : env_(env) {}

    // True (and the step's failure kept) when the last JNI call threw or gave nothing.
    template <class T>
    bool Failed(const T& result, const std::string& what) {
        // The exception is looked at first, because a call that threw has no usable result and the
        // exception's text says more than "not found".
        if (std::optional<std::string> thrown = TakeException(env_)) {
            // A later failure would replace this text, so callers stop at the first one if error()
            // is to name it.
            error_ = what + ": " + *thrown;
            return true;
        }
        if (!result) {
            error_ = what + ": not found";
            return true;
        }
        return false;
    }
    // True (and the step's failure kept) when the last JNI call threw.
    bool Threw(const std::string& what) {
        // For calls whose result cannot show a failure: void and primitive returns, or objects for
        // which null is a proper answer.
        if (std::optional<std::string> thrown = TakeException(env_)) {
            error_ = what + ": " + *thrown;
            return true;
        }
        return false;
    }
    const std::string& error() const { return error_; }

  private:
    JNIEnv* env_;
    std::string error_;
};

// A method of a class, or nullptr with the failure kept in steps (no exception left pending, so the
// next JNI call is allowed).
jmethodID Method(JNIEnv* env, jclass type, const char* name, const char* signature, Steps& steps) {
    // A missing method gives null and a pending NoSuchMethodError; Failed clears the error and
    // files it under the method's name.
    jmethodID method = env->GetMethodID(type, name, signature);
    return steps.Failed(method, name) ? nullptr : method;
}

// Static methods need their own lookup, as GetMethodID does not find them.
jmethodID StaticMethod(JNIEnv* env, jclass type, const char* name, const char* signature, Steps& steps) {
    jmethodID method = env->GetStaticMethodID(type, name, signature);
    return steps.Failed(method, name) ? nullptr : method;
}

// A class by its dotted name: through the activity's class loader when there is an activity (app
// classes are only visible to it), else through FindClass.
Local<jclass> LoadClass(JNIEnv* env, jobject activity, const std::string& dottedName, Steps& steps) {
    const std::string what = "class " + dottedName;
    if (activity == nullptr) {
        std::string slashed = dottedName;
        for (char& c : slashed) {
            // FindClass wants slashes: "java.util.List" becomes "java/util/List".
            c = c == '.' ? '/' : c;
        }
        Local<jclass> found(env, env->FindClass(slashed.c_str()));
        // The answer is not needed here: the call clears the exception and keeps its text, and the
        // empty Local tells the caller about the failure.
        steps.Failed(found, what);
        return found;
    }
    Local<jclass> none(env, nullptr);
    Local<jclass> activityClass(env, env->GetObjectClass(activity));
    Local<jclass> classClass(env, env->FindClass("java/lang/Class"));
    if (steps.Failed(classClass, what)) {
        return none;
    }
    jmethodID getClassLoader =
        env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (steps.Failed(getClassLoader, what)) {
        return none;
    }
    // The receiver is the activity's class object, not the activity, because getClassLoader is a
    // method of java.lang.Class. The result is the loader that defined the activity's class.
    Local<jobject> loader(env, env->CallObjectMethod(activityClass.get(), getClassLoader));
    if (steps.Failed(loader, what)) {
        return none;
    }
    Local<jclass> loaderClass(env, env->GetObjectClass(loader.get()));
    jmethodID loadClass =
        env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (steps.Failed(loadClass, what)) {
        return none;
    }
    // loadClass takes the dotted name as it stands, unlike FindClass above.
    Local<jstring> name = NewJavaString(env, dottedName);
    if (steps.Failed(name, what)) {
        return none;
    }
    // An unknown class makes loadClass throw ClassNotFoundException, which the next line turns
    // into the kept failure text.
    Local<jclass> found(env, static_cast<jclass>(env->CallObjectMethod(loader.get(), loadClass, name.get())));
    steps.Failed(found, what);
    return found;
}

// A new instance of the platform app class, made with its constructor without arguments.
struct PlatformAppObject {
    // The class is kept beside its instance because callers look up their methods on the one and
    // call them on the other.
    Local<jclass> type;
    Local<jobject> instance;
};

std::optional<PlatformAppObject> NewPlatformApp(JNIEnv* env, jobject activity, const std::string& className,
                                                Steps& steps) {
    Local<jclass> type = LoadClass(env, activity, className, steps);
    // LoadClass has already put the reason into steps, so nothing is added here.
    if (!type) {
        return std::nullopt;
    }
    // JNI names a constructor "<init>" with a void return. A class without a constructor that
    // takes no arguments fails at this lookup.
    jmethodID constructor = env->GetMethodID(type.get(), "<init>", "()V");
    if (steps.Failed(constructor, className + " constructor")) {
        return std::nullopt;
    }
    Local<jobject> instance(env, env->NewObject(type.get(), constructor));
    if (steps.Failed(instance, className + " constructor")) {
        return std::nullopt;
    }
    return PlatformAppObject{std::move(type), std::move(instance)};
}

}  // namespace

JniPlatformAppBridge::ClassNames JniPlatformAppBridge::ClassNames::FromSettings() {
    // The names a fresh ClassNames holds serve as the fallbacks, so a missing setting keeps the
    // built-in class name.
    ClassNames names;
    names.platformApp = PlatformSettings::Get(PlatformSettings::kAndroidAppClass, names.platformApp.c_str());
    names.iconsPlugin =
        PlatformSettings::Get(PlatformSettings::kAndroidIconsPluginClass, names.iconsPlugin.c_str());
    return names;
}

JniPlatformAppBridge::JniPlatformAppBridge(JavaVM* vm, jobject activity)
    : JniPlatformAppBridge(vm, activity, ClassNames::FromSettings()) {}

JniPlatformAppBridge::JniPlatformAppBridge(JavaVM* vm, jobject activity, ClassNames names)
    : vm_(vm), names_(std::move(names)) {
    if (activity != nullptr) {
        if (JNIEnv* env = Env("activity")) {
            // The caller's reference may be a local one that ends when its native call returns;
            // the global reference keeps the activity usable in later calls.
            activity_ = env->NewGlobalRef(activity);
        }
    }
}

JniPlatformAppBridge::~JniPlatformAppBridge() {
    if (activity_ != nullptr) {
        // Releasing the global reference needs an environment too, so the bridge should be
        // destroyed on a thread attached to the VM.
        if (JNIEnv* env = Env("activity")) {
            env->DeleteGlobalRef(activity_);
        }
    }
}

// Fetched for each call and not stored, since a JNIEnv is valid only on its own thread. GetEnv
// does not attach a thread: on an unattached one this logs a line opening with the given text and
// returns null.
JNIEnv* JniPlatformAppBridge::Env(const char* what) const {
    JNIEnv* env = nullptr;
    if (vm_ == nullptr || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        engine::Log::error(std::string(what) + ": no Java environment on this thread");
        return nullptr;
    }
    return env;
}

std::optional<std::string> JniPlatformAppBridge::ReadActiveSession() {
    JNIEnv* env = Env("Active session not read");
    if (env == nullptr) {
        return std::nullopt;
    }
    Steps steps(env);
    std::optional<PlatformAppObject> app = NewPlatformApp(env, activity_, names_.platformApp, steps);
    if (app) {
        jmethodID get = env->GetMethodID(app->type.get(), "getActiveSessionInfo", "()Ljava/lang/String;");
        if (!steps.Failed(get, "getActiveSessionInfo")) {
            Local<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(app->instance.get(), get)));
            // Threw and not Failed, because a null string is a valid answer and becomes empty
            // text. The caller can so tell an empty session from one that could not be read, which
            // gives none.
            if (!steps.Threw("getActiveSessionInfo")) {
                return ToUtf8(env, text.get());
            }
        }
    }
    // Every failing step above falls through to here, so one line is logged with the reason steps
    // has kept.
    engine::Log::error("Active session not read: " + steps.error());
    return std::nullopt;
}

bool JniPlatformAppBridge::WriteActiveSession(const std::string& text) {
    JNIEnv* env = Env("Active session not written");
    if (env == nullptr) {
        return false;
    }
    Steps steps(env);
    std::optional<PlatformAppObject> app = NewPlatformApp(env, activity_, names_.platformApp, steps);
    if (app) {
        jmethodID set = env->GetMethodID(app->type.get(), "setActiveSessionInfo", "(Ljava/lang/String;)V");
        if (!steps.Failed(set, "setActiveSessionInfo")) {
            Local<jstring> value = NewJavaString(env, text);
            if (!steps.Failed(value, "setActiveSessionInfo")) {
                // The setter returns nothing, so an exception is the only sign of failure; true
                // means that it returned without throwing.
                env->CallVoidMethod(app->instance.get(), set, value.get());
                if (!steps.Threw("setActiveSessionInfo")) {
                    return true;
                }
            }
        }
    }
    engine::Log::error("Active session not written: " + steps.error());
    return false;
}

std::optional<std::string> JniPlatformAppBridge::OwnPackageName() {
    JNIEnv* env = Env("Own package name not read");
    if (env == nullptr) {
        return std::nullopt;
    }
    Steps steps(env);
    if (activity_ != nullptr) {
        // The lookup on the activity's own class also finds inherited methods, and getPackageName
        // is inherited from Context.
        Local<jclass> activityClass(env, env->GetObjectClass(activity_));
        jmethodID getPackageName =
            env->GetMethodID(activityClass.get(), "getPackageName", "()Ljava/lang/String;");
        if (!steps.Failed(getPackageName, "getPackageName")) {
            Local<jstring> name(env, static_cast<jstring>(env->CallObjectMethod(activity_, getPackageName)));
            if (!steps.Failed(name, "getPackageName")) {
                return ToUtf8(env, name.get());
            }
        }
    }
    // Without an activity no step has run and steps holds no text, so that reason is named here.
    engine::Log::error("Own package name not read: " +
                       (activity_ == nullptr ? std::string("no activity") : steps.error()));
    return std::nullopt;
}

// Works in two stages. All classes, methods and fields are looked up first, and a failure there
// ends the call with false. In the loop a failure costs only the app concerned, so true means the
// list was walked, not that every app was visited.
bool JniPlatformAppBridge::ForEachInstalledApp(const AppVisitor& visit) {
    JNIEnv* env = Env("Installed apps not read");
    if (env == nullptr) {
        return false;
    }
    if (activity_ == nullptr) {
        engine::Log::error("Installed apps not read: no activity");
        return false;
    }
    Steps steps(env);
    auto fail = [&steps] {
        engine::Log::error("Installed apps not read: " + steps.error());
        return false;
    };

    Local<jclass> managerClass = LoadClass(env, activity_, "android.content.pm.PackageManager", steps);
    if (!managerClass) {
        return fail();
    }
    jfieldID metaDataField = env->GetStaticFieldID(managerClass.get(), "GET_META_DATA", "I");
    if (steps.Failed(metaDataField, "PackageManager.GET_META_DATA")) {
        return fail();
    }
    // The flag's value is read from the Android class itself, so no copy of the number is kept
    // here.
    const jint metaData = env->GetStaticIntField(managerClass.get(), metaDataField);
    Local<jclass> activityClass(env, env->GetObjectClass(activity_));
    jmethodID getPackageManager =
        env->GetMethodID(activityClass.get(), "getPackageManager", "()Landroid/content/pm/PackageManager;");
    if (steps.Failed(getPackageManager, "getPackageManager")) {
        return fail();
    }
    Local<jobject> manager(env, env->CallObjectMethod(activity_, getPackageManager));
    if (steps.Failed(manager, "getPackageManager")) {
        return fail();
    }
    // Method and field IDs are looked up once before the loop and used again for each app; they
    // hold while their class stays loaded.
    jmethodID getInstalledApplications =
        Method(env, managerClass.get(), "getInstalledApplications", "(I)Ljava/util/List;", steps);
    if (getInstalledApplications == nullptr) {
        return fail();
    }
    jmethodID getApplicationLabel =
        Method(env, managerClass.get(), "getApplicationLabel",
               "(Landroid/content/pm/ApplicationInfo;)Ljava/lang/CharSequence;", steps);
    if (getApplicationLabel == nullptr) {
        return fail();
    }
    Local<jobject> list(env, env->CallObjectMethod(manager.get(), getInstalledApplications, metaData));
    if (steps.Failed(list, "getInstalledApplications")) {
        return fail();
    }
    Local<jclass> listClass(env, env->FindClass("java/util/List"));
    if (steps.Failed(listClass, "java.util.List")) {
        return fail();
    }
    jmethodID size = Method(env, listClass.get(), "size", "()I", steps);
    // Looked up only when size was found. A second lookup after a failure could replace the text
    // of the first in steps.
    jmethodID get = size ? Method(env, listClass.get(), "get", "(I)Ljava/lang/Object;", steps) : nullptr;
    if (get == nullptr) {
        return fail();
    }
    Local<jclass> infoClass = LoadClass(env, activity_, "android.content.pm.ApplicationInfo", steps);
    if (!infoClass) {
        return fail();
    }
    jfieldID packageNameField = env->GetFieldID(infoClass.get(), "packageName", "Ljava/lang/String;");
    if (steps.Failed(packageNameField, "ApplicationInfo.packageName")) {
        return fail();
    }
    // getApplicationLabel returns a CharSequence, which need not be a String. Calling toString
    // through Object turns any kind of label into the String that ToUtf8 reads.
    Local<jclass> objectClass(env, env->FindClass("java/lang/Object"));
    jmethodID toString =
        objectClass ? env->GetMethodID(objectClass.get(), "toString", "()Ljava/lang/String;") : nullptr;
    if (steps.Failed(toString, "Object.toString")) {
        return fail();
    }
    // The icons class is needed for each app's system flag as well, so without it the whole walk
    // fails before any visit.
    Local<jclass> iconsClass = LoadClass(env, activity_, names_.iconsPlugin, steps);
    if (!iconsClass) {
        return fail();
    }
    jmethodID isSystem =
        StaticMethod(env, iconsClass.get(), "isSystem", "(Landroid/content/pm/ApplicationInfo;)Z", steps);
    jmethodID getIcon =
        isSystem ? StaticMethod(env, iconsClass.get(), "getIcon",
                                "(Landroid/content/pm/PackageManager;Landroid/content/pm/ApplicationInfo;)[B",
                                steps)
                 : nullptr;
    if (getIcon == nullptr) {
        return fail();
    }
    const jint count = env->CallIntMethod(list.get(), size);
    if (steps.Threw("List.size")) {
        return fail();
    }

    for (jint index = 0; index < count; ++index) {
        // A fresh Steps for each app keeps its failure text apart from the others. The Locals
        // below live for one pass only, so the number of references held does not grow with the
        // list.
        Steps appSteps(env);
        Local<jobject> info(env, env->CallObjectMethod(list.get(), get, index));
        if (appSteps.Failed(info, "application info")) {
            engine::Log::error("Installed app " + std::to_string(index) + " left out: " + appSteps.error());
            continue;
        }
        Local<jobject> label(env, env->CallObjectMethod(manager.get(), getApplicationLabel, info.get()));
        if (appSteps.Failed(label, "getApplicationLabel")) {
            engine::Log::error("Installed app " + std::to_string(index) + " left out: " + appSteps.error());
            continue;
        }
        Local<jstring> labelText(env, static_cast<jstring>(env->CallObjectMethod(label.get(), toString)));
        if (appSteps.Failed(labelText, "label")) {
            engine::Log::error("Installed app " + std::to_string(index) + " left out: " + appSteps.error());
            continue;
        }
        Local<jstring> packageName(env,
                                   static_cast<jstring>(env->GetObjectField(info.get(), packageNameField)));
        if (appSteps.Failed(packageName, "packageName")) {
            engine::Log::error("Installed app " + std::to_string(index) + " left out: " + appSteps.error());
            continue;
        }
        InstalledApp app;
        app.label = ToUtf8(env, labelText.get());
        app.packageName = ToUtf8(env, packageName.get());
        // The returned flag means nothing if isSystem threw; the check that follows then leaves
        // the app out before visit can see it.
        app.system = env->CallStaticBooleanMethod(iconsClass.get(), isSystem, info.get()) == JNI_TRUE;
        if (appSteps.Threw("isSystem")) {
            engine::Log::error("Installed app " + app.packageName + " left out: " + appSteps.error());
            continue;
        }
        // The icon is fetched only if the visitor asks for it, so apps it passes over cost no
        // getIcon call. The reader borrows this pass's references and must not be kept after visit
        // returns. Its failures go to the visitor through error and are not logged here.
        const IconReader readIcon = [&](std::string& error) -> std::optional<std::string> {
            Steps iconSteps(env);
            Local<jbyteArray> bytes(env, static_cast<jbyteArray>(env->CallStaticObjectMethod(
                                             iconsClass.get(), getIcon, manager.get(), info.get())));
            if (iconSteps.Failed(bytes, "getIcon")) {
                error = iconSteps.error();
                return std::nullopt;
            }
            // A null array has failed above, while an array of length zero gives an empty string,
            // so the visitor can tell no icon data from an error.
            std::string encoded(static_cast<std::size_t>(env->GetArrayLength(bytes.get())), '\0');
            env->GetByteArrayRegion(bytes.get(), 0, static_cast<jsize>(encoded.size()),
                                    reinterpret_cast<jbyte*>(encoded.data()));
            if (iconSteps.Threw("getIcon")) {
                error = iconSteps.error();
                return std::nullopt;
            }
            return encoded;
        };
        visit(app, readIcon);
    }
    return true;
}

PlatformAppBridge::LaunchResult JniPlatformAppBridge::Launch(const std::string& packageName,
                                                             std::string& error) {
    JNIEnv* env = Env("App not launched");
    if (env == nullptr) {
        // Besides the line Env has logged, the reason goes to the caller; the failures below are
        // reported through error alone.
        error = "no Java environment on this thread";
        return LaunchResult::Failed;
    }
    if (activity_ == nullptr) {
        error = "no activity";
        return LaunchResult::Failed;
    }
    Steps steps(env);
    Local<jclass> activityClass(env, env->GetObjectClass(activity_));
    jmethodID getPackageManager =
        Method(env, activityClass.get(), "getPackageManager", "()Landroid/content/pm/PackageManager;", steps);
    // Skipped when the first lookup failed, so a single null test covers both and error names the
    // one that was missing.
    jmethodID startActivity = getPackageManager ? Method(env, activityClass.get(), "startActivity",
                                                         "(Landroid/content/Intent;)V", steps)
                                                : nullptr;
    if (startActivity == nullptr) {
        error = steps.error();
        return LaunchResult::Failed;
    }
    Local<jobject> manager(env, env->CallObjectMethod(activity_, getPackageManager));
    if (steps.Failed(manager, "getPackageManager")) {
        error = steps.error();
        return LaunchResult::Failed;
    }
    // Taken from the manager object itself; GetMethodID on its concrete class also finds what it
    // inherits from PackageManager.
    Local<jclass> managerClass(env, env->GetObjectClass(manager.get()));
    jmethodID getLaunchIntent = env->GetMethodID(managerClass.get(), "getLaunchIntentForPackage",
                                                 "(Ljava/lang/String;)Landroid/content/Intent;");
    if (steps.Failed(getLaunchIntent, "getLaunchIntentForPackage")) {
        error = steps.error();
        return LaunchResult::Failed;
    }
    Local<jstring> name = NewJavaString(env, packageName);
    if (steps.Failed(name, "getLaunchIntentForPackage")) {
        error = steps.error();
        return LaunchResult::Failed;
    }
    Local<jobject> intent(env, env->CallObjectMethod(manager.get(), getLaunchIntent, name.get()));
    // Only an exception is a failure here. Android answers null for a package that is not
    // installed or has nothing to launch, and that becomes NoLaunchIntent with error left
    // untouched.
    if (steps.Threw("getLaunchIntentForPackage")) {
        error = steps.error();
        return LaunchResult::Failed;
    }
    if (!intent) {
        return LaunchResult::NoLaunchIntent;
    }
    env->CallVoidMethod(activity_, startActivity, intent.get());
    // startActivity reports a refusal by throwing. Started therefore means that Android took the
    // request, not that the other app is already on the screen.
    if (steps.Threw("startActivity")) {
        error = steps.error();
        return LaunchResult::Failed;
    }
    return LaunchResult::Started;
}

}  // namespace Vorsa::Framework::Managers
