#include "chapters/ChapterComponents.h"

#include "chapters/CraftingRecipeBehaviour.h"
#include "chapters/PlayerDrawerBehaviour.h"

namespace {

void Chapters(ComponentRegistry& r) {
    r.Register<PlayerDrawerBehaviour>("PlayerDrawerBehaviour");
    r.Register<CraftingRecipeBehaviour>("CraftingRecipeBehaviour")
        .Extends(r, "TakeableObject")
        .Field("inDrawer", &CraftingRecipeBehaviour::inDrawer);
}

}  // namespace

void ChapterComponents::Register(ComponentRegistry& r) {
    Chapters(r);
}
