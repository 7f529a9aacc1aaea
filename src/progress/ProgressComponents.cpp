/*
 * Registers the shop loader under the name level files use and ties each field name to its member,
 * so renaming a text here breaks levels that use it.
 */
#include "progress/ProgressComponents.h"

#include "progress/ShopLoader.h"

namespace {

// The shop's loader in the level.
void Progress(ComponentRegistry& r) {
    r.Register<ShopLoader>("ShopLoader")
        .Field("superGunID", &ShopLoader::superGunID)
        .Field("superDollID", &ShopLoader::superDollID)
        .Field("superBootsID", &ShopLoader::superBootsID)
        .Field("ollasBox", &ShopLoader::ollasBox)
        .Field("firegunObject", &ShopLoader::firegunObject);
}

}  // namespace

void ProgressComponents::Register(ComponentRegistry& r) {
    Progress(r);
}
