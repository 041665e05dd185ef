#pragma once

// One instance per process of T, made on first use and destroyed at exit. T derives from
// SingleTon<T>; a T whose constructor is not public names SingleTon<T> as a friend.
template <typename T>
class SingleTon {
public:
    static T* getInstance() {
        static T instance;
        return &instance;
    }

    SingleTon(const SingleTon&) = delete;
    SingleTon& operator=(const SingleTon&) = delete;

protected:
    SingleTon() = default;
    virtual ~SingleTon() = default;
};
