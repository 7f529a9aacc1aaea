#include "chapters/ChapterComponents.h"

#include "chapters/PlayerDrawerBehaviour.h"

namespace {

void Chapters(ComponentRegistry& r) {
    r.Register<PlayerDrawerBehaviour>("PlayerDrawerBehaviour");
}

}  // namespace

void ChapterComponents::Register(ComponentRegistry& r) {
    Chapters(r);
}
