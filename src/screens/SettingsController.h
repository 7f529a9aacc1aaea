#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// Loads the stored settings into VariablesGlobales when the game starts and keeps them applied.
// Created once in the configuration scene; lives for the whole process.
class SettingsController : public Behaviour {
public:
    static inline InstanceSlot<SettingsController> instance;

    // Copies every stored setting into VariablesGlobales, then applies the volumes.
    void LoadSettings();

    void Awake() override;
};
