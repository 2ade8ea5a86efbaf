// The per-type singleton base: registered when created, found in the scene, loud when never wired in.
#pragma once
#include "engine/Log.h"
#include "engine/Scene.h"

#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <type_traits>
#include <typeinfo>

std::string DemangledTypeName(const std::type_info& info);

// Called when a singleton is asked for and none was built: the wiring is missing. The error is logged
// first; tests install a handler that fails the running test.
using MissingSingletonHandler = void (*)(const std::string& typeName);
// Returns the handler it replaces.
MissingSingletonHandler SetMissingSingletonHandler(MissingSingletonHandler handler);
void ReportMissingSingleton(const std::string& typeName);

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
        // The lookup is a fault of the wiring. The game still gets a stand-in where one can be made, so a
        // player never sees a crash; a type built from its collaborators has none.
        ReportMissingSingleton(name);
        if constexpr (std::is_default_constructible_v<T>) {
            GameObject* go = Scene::Current().CreateObject("Temp Instance of " + name);
            T* created = go ? go->AddComponent<T>() : nullptr;
            if (created && !mInstance && !created->Destroyed()) {
                // A type with a creation step of its own is registered by this first lookup.
                mInstance = created;
                created->RunInit();
            }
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
