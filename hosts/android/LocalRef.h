#pragma once
// LocalRef: owns one JNI local reference and deletes it when it goes out of
// scope, so every path out of a call (success, Java exception, early return)
// releases what it opened. Declare handles in the order they are opened: they
// are released in the reverse order.
#include <jni.h>

namespace hosts {

class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    jobject get() const { return ref_; }
    template <class T>
    T as() const {
        return static_cast<T>(ref_);
    }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    jobject ref_;
};

}  // namespace hosts
