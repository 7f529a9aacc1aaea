#pragma once
#include "foundation/VariablesGlobales.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/AnalyticsController.h"
#include "services/MediationManager.h"
#include "support/ScriptedServices.h"
#include "support/TestWorld.h"

// A test world whose outside services are scripted doubles, in the ports before any manager starts.
class ServicesWorld : public TestWorld {
protected:
    ServicesWorld() {
        VariablesGlobales::ResetToDefaults();
        services.Install(runtime());
    }
    ~ServicesWorld() override {
        runtime().services() = ServicePorts();
        VariablesGlobales::ResetToDefaults();
    }

    // The persistent managers the flows here meet, as the configuration scene makes them.
    GameObject* MakeManagers() {
        GameObject* m = Make("Managers");
        ads = m->AddComponent<AdsManager>();
        analytics = m->AddComponent<AnalyticsController>();
        mediation = m->AddComponent<MediationManager>();
        Step();
        return m;
    }
    void OpenAnalyticsGate() { services.analytics.Answer(AnalyticsService::DependencyStatus::Available); }

    ScriptedServices services;
    AdsManager* ads = nullptr;
    AnalyticsController* analytics = nullptr;
    MediationManager* mediation = nullptr;
};
