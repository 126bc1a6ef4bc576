// The host program's data inside an interpreter: one owned object of any type, reached again through
// a downcast that checks the type.
#pragma once

#include <memory>
#include <typeinfo>
#include <utility>

namespace brask::scheme {

class HostData {
public:
    HostData() = default;

    template <class T>
    static HostData make(T value) {
        HostData data;
        data.holder_ = std::make_unique<Holder<T>>(std::move(value));
        return data;
    }

    // The stored object when it is a T, else null.
    template <class T>
    T* get() {
        if (!holder_ || holder_->type() != typeid(T)) return nullptr;
        return &static_cast<Holder<T>*>(holder_.get())->value;
    }
    template <class T>
    const T* get() const {
        return const_cast<HostData*>(this)->get<T>();
    }
    bool empty() const { return !holder_; }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
        virtual const std::type_info& type() const = 0;
    };
    template <class T>
    struct Holder : HolderBase {
        explicit Holder(T v) : value(std::move(v)) {}
        const std::type_info& type() const override { return typeid(T); }
        T value;
    };
    std::unique_ptr<HolderBase> holder_;
};

}  // namespace brask::scheme
