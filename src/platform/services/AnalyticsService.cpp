/*
 * Gives each dependency status its enumerator's name as a string literal, which the caller must
 * not free.
 */
#include "platform/services/AnalyticsService.h"

const char* AnalyticsService::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumeration; without a default case, a compiler can warn
    // of an enumerator left out.
    return "UnavailableOther";
}
