/*
 * Tells the component registry which types a level file may name and which of their fields it may
 * fill. Plain components bind their fields directly, collectibles also name the touchable base
 * they extend, and the egg manager receives its records as parallel lists. Some of those lists go
 * straight into the records, while the items and texts wait in lists of their own until
 * EasterEggsManager::Awake joins them.
 */
#include "meta/MetaComponents.h"

#include <string>
#include <vector>

#include "meta/BrambletonItemBehaviour.h"
#include "meta/CorvaneBehaviour.h"
#include "meta/DecorationInGameBehaviour.h"
#include "meta/DrennickItemBehaviour.h"
#include "meta/EasterEggsManager.h"
#include "meta/FanArtBehaviour.h"
#include "meta/FanArtsManager.h"
#include "meta/HarnbyItemBehaviour.h"
#include "meta/HatBehaviour.h"
#include "meta/LudroveItemBehaviour.h"
#include "meta/MarrowenItemBehaviour.h"
#include "meta/OpwickItemBehaviour.h"
#include "meta/PellowItemBehaviour.h"
#include "meta/PirrolatItemBehaviour.h"
#include "meta/QuillmarshItemBehaviour.h"
#include "meta/QuistBehaviour.h"
#include "meta/QuorlinItemBehaviour.h"
#include "meta/SnorvelItemBehaviour.h"
#include "meta/TaviskItemBehaviour.h"
#include "meta/VantrelItemBehaviour.h"
#include "meta/YallopItemBehaviour.h"

namespace {

// The eggs' records come as parallel lists, "eggs.<field>" one entry per egg.
template <class V>
void EggField(ComponentRegistry::Binder<EasterEggsManager>& b, const std::string& name, V EasterEggData::*field) {
    b.Setter<std::vector<V>>("eggs." + name, [field](EasterEggsManager& m, const std::vector<V>& values) {
        // The records only grow, so the egg fields may arrive in any order and with different
        // lengths. Three names and two fonts give three eggs, the third with an empty font.
        if (m.easterEggs.size() < values.size()) m.easterEggs.resize(values.size());
        // Copies by index because for releaseOnDead the list is a std::vector of bool, whose
        // elements cannot be bound as ordinary references.
        for (size_t i = 0; i < values.size(); ++i) m.easterEggs[i].*field = values[i];
    });
}

template <class T>
void Collectible(ComponentRegistry& r, const char* name, const char* base) {
    // The base is given as text, which the compiler does not check against T: it has to be changed
    // by hand together with the CollectibleItem argument in the class's header.
    r.Register<T>(name).Extends(r, base);
}

}  // namespace

void MetaComponents::Register(ComponentRegistry& r) {
    // Only the picture object comes from the level; the material and loaded name are set when a
    // picture arrives.
    r.Register<FanArtBehaviour>("FanArtBehaviour").Field("cuadro", &FanArtBehaviour::cuadro);
    r.Register<FanArtsManager>("FanArtsManager").Field("fanArts", &FanArtsManager::fanArts);
    r.Register<DecorationInGameBehaviour>("DecorationInGameBehaviour")
        .Field("id", &DecorationInGameBehaviour::id)
        .AtLeast(0)
        .Field("replaceObject", &DecorationInGameBehaviour::replaceObject);
    auto eggs = r.Register<EasterEggsManager>("EasterEggsManager");
    // These three lists set the number of eggs. Awake ignores items and text counts beyond that
    // number, so an egg needs an entry in at least one of them.
    EggField(eggs, "name", &EasterEggData::name);
    EggField(eggs, "releaseOnDead", &EasterEggData::releaseOnDead);
    EggField(eggs, "font", &EasterEggData::font);
    eggs.Field("eggs.item", &EasterEggsManager::eggItems);
    // Counts 2, 0 and 1 split a flat list of three texts so that the second egg gets none.
    eggs.Field("eggs.textCount", &EasterEggsManager::eggTextCounts);
    eggs.Field("eggs.texts", &EasterEggsManager::eggTexts);

    Collectible<PellowItemBehaviour>(r, "PellowItemBehaviour", "TouchableMessage");
    Collectible<HarnbyItemBehaviour>(r, "HarnbyItemBehaviour", "TouchableElement");
    Collectible<QuorlinItemBehaviour>(r, "QuorlinItemBehaviour", "TouchableElement");
    Collectible<TaviskItemBehaviour>(r, "TaviskItemBehaviour", "TouchableElement");
    Collectible<BrambletonItemBehaviour>(r, "BrambletonItemBehaviour", "TouchableElement");
    // Registered without the helper because it binds a field besides its base.
    r.Register<OpwickItemBehaviour>("OpwickItemBehaviour").Extends(r, "TouchableMessage").Field("fullPizza", &OpwickItemBehaviour::fullPizza);
    Collectible<LudroveItemBehaviour>(r, "LudroveItemBehaviour", "TouchableMessage");
    Collectible<MarrowenItemBehaviour>(r, "MarrowenItemBehaviour", "TouchableElement");
    Collectible<QuillmarshItemBehaviour>(r, "QuillmarshItemBehaviour", "TouchableMessage");
    Collectible<VantrelItemBehaviour>(r, "VantrelItemBehaviour", "TouchableElement");
    Collectible<DrennickItemBehaviour>(r, "DrennickItemBehaviour", "TouchableElement");
    Collectible<YallopItemBehaviour>(r, "YallopItemBehaviour", "TouchableMessage");
    Collectible<HatBehaviour>(r, "HatBehaviour", "TouchableElement");
    r.Register<SnorvelItemBehaviour>("SnorvelItemBehaviour").Extends(r, "TouchableMessage").Field("linked", &SnorvelItemBehaviour::linked);
    r.Register<CorvaneBehaviour>("CorvaneBehaviour").Extends(r, "TouchableElement").Field("opened", &CorvaneBehaviour::opened);
    r.Register<PirrolatItemBehaviour>("PirrolatItemBehaviour");
    r.Register<QuistBehaviour>("QuistBehaviour");
}
