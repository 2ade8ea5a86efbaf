// The per-type singleton base: found in the scene, or made as a temporary instance when missing.
#pragma once
#include "engine/Log.h"
#include "engine/Scene.h"

#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>

std::string DemangledTypeName(const std::type_info& info);

template <class T> class MonoSingleton : public Behaviour {
public:
    static T* Instance() {
        if (m_Instance) return m_Instance;
        const std::string name = DemangledTypeName(typeid(T));
        if (T* found = Scene::Current().template FindObjectOfType<T>()) {
            m_Instance = found;
            found->RunInit();
            return m_Instance;
        }
        Log::Warning("No instance of " + name + ", a temporary one is created.");
        GameObject* go = Scene::Current().CreateObject("Temp Instance of " + name);
        T* created = go ? go->AddComponent<T>() : nullptr;
        if (created && !m_Instance && !created->destroyed()) {
            // A type with a creation step of its own is registered by this first lookup.
            m_Instance = created;
            created->RunInit();
        }
        if (!m_Instance) Log::Error("Problem during the creation of " + name);
        return m_Instance;
    }
    static bool Exists() { return m_Instance != nullptr; }

    virtual void Init() {}

    // Registers this instance, or destroys this object when another is registered already.
    // Types with their own creation step override Awake and skip this.
    void Awake() override { RegisterSingleton(); }
    void OnDestroy() override {
        if (m_Instance == this) m_Instance = nullptr;
    }
    void OnApplicationQuit() override { m_Instance = nullptr; }

protected:
    void RegisterSingleton() {
        if (!m_Instance) {
            m_Instance = static_cast<T*>(this);
            RunInit();
        } else if (m_Instance != this) {
            scene().Destroy(gameObject());
        }
    }

private:
    void RunInit() {
        if (_Initialised) return;
        _Initialised = true;
        Init();
    }
    bool _Initialised = false;
    static inline T* m_Instance = nullptr;
};
