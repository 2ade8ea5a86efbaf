// The per-type singleton base: found in the scene, or made as a temporary instance when missing.
#pragma once
#include "engine/Log.h"
#include "engine/Scene.h"

#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>

std::string DemangledTypeName(const std::type_info& info);

template <class T> class Singleton : public Behaviour {
public:
    static T* Instance() {
        if (mInstance) return mInstance;
        const std::string name = DemangledTypeName(typeid(T));
        if (T* found = Scene::Current().template FindObjectOfType<T>()) {
            mInstance = found;
            found->RunInit();
            return mInstance;
        }
        Log::Warning("No instance of " + name + ", a temporary one is created.");
        GameObject* go = Scene::Current().CreateObject("Temp Instance of " + name);
        T* created = go ? go->AddComponent<T>() : nullptr;
        if (created && !mInstance && !created->Destroyed()) {
            // A type with a creation step of its own is registered by this first lookup.
            mInstance = created;
            created->RunInit();
        }
        if (!mInstance) Log::Error("Problem during the creation of " + name);
        return mInstance;
    }
    static bool Exists() { return mInstance != nullptr; }

    virtual void Init() {}

    // Registers this instance, or destroys this object when another is registered already.
    // Types with their own creation step override Awake and skip this.
    void Awake() override { RegisterSingleton(); }
    void OnDestroy() override {
        if (mInstance == this) mInstance = nullptr;
    }
    void OnApplicationQuit() override { mInstance = nullptr; }

protected:
    void RegisterSingleton() {
        if (!mInstance) {
            mInstance = static_cast<T*>(this);
            RunInit();
        } else if (mInstance != this) {
            GetScene().Destroy(GetGameObject());
        }
    }

private:
    void RunInit() {
        if (initialised_) return;
        initialised_ = true;
        Init();
    }
    bool initialised_ = false;
    static inline T* mInstance = nullptr;
};
