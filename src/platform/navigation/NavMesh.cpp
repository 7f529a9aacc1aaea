/*
 * Answers nearest-point, reachability and path queries over a Detour navigation mesh, and keeps
 * that mesh in step with cuts and links changed at run time. Each edit alters the tile cache or
 * the link table, has the affected tiles rebuilt and then calls Relabel, so that the area labels
 * match the polygons again. Queries snap their points to polygons with NearestPoint, and FindPath
 * compares labels before it starts a search. Path requests wait in a queue until
 * ProcessPathRequests answers them through their callbacks. Without a built mesh, queries come
 * back empty and edits are refused.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourCommon.h>

#include <cmath>
#include <numeric>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshImpl.h"

using navdetail::kFlagLink;
using navdetail::kFlagWalk;

namespace {
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 2048;
// Tile cache updates rebuild one tile per call; a change touches at most a handful.
constexpr int kMaxUpdateCalls = 4096;

void ToArray(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vector3 FromArray(const float* v) { return {v[0], v[1], v[2]}; }
}  // namespace

// ---- Impl ----

NavMesh::Impl::Impl() {
    // A polygon passes a Detour filter when it has at least one included flag and no excluded one.
    // Walking therefore takes ground and links alike, while anyFilter takes polygons with any flag
    // set.
    walkFilter.setIncludeFlags(kFlagWalk | kFlagLink);
    walkFilter.setExcludeFlags(0);
    anyFilter.setIncludeFlags(0xffff);
    anyFilter.setExcludeFlags(0);
}

NavMesh::Impl::~Impl() { Reset(); }

// Safe to run repeatedly, as the destructor does after an earlier call: freed pointers are set to
// null and the containers are emptied.
void NavMesh::Impl::Reset() {
    // The tile cache refers to the mesh only during calls; free it first all the same.
    if (cache) dtFreeTileCache(cache);
    if (query) dtFreeNavMeshQuery(query);
    if (nav) dtFreeNavMesh(nav);
    cache = nullptr;
    query = nullptr;
    nav = nullptr;
    cuts.clear();
    links.clear();
    process.SetLinks(links);
    labels.clear();
    areaCount = 0;
    // Waiting requests are discarded without a callback. Those in processing are only marked,
    // since ProcessPathRequests may be walking that list at this moment.
    pending.clear();
    // A rebuild from inside a path callback drops the rest of that batch too.
    for (Request& r : processing) r.finished = true;
    tilesX = tilesZ = 0;
}

// Runs the tile cache until it reports that nothing is left, so the edit that called this returns
// with the mesh already changed. The cap on calls keeps it from looping without end.
void NavMesh::Impl::UpdateUntilDone() {
    bool upToDate = false;
    for (int i = 0; i < kMaxUpdateCalls && !upToDate; ++i) {
        if (dtStatusFailed(cache->update(0, nav, &upToDate))) {
            Log::Debug("NavMesh", "tile cache update failed");
            return;
        }
    }
}

// Numbers the connected walkable areas from 1, with 0 for polygons that can't be walked. It joins
// linked polygons in a union-find over the whole mesh, then gives each group a number. Call it
// after every change to the tiles: labels are stored by tile and polygon index, and a rebuild
// changes both the polygons and their connections.
void NavMesh::Impl::Relabel() {
    // Detour's public getTile is the const one, hence the const view of the mesh.
    const dtNavMesh* mesh = nav;
    const int maxTiles = mesh->getMaxTiles();
    labels.assign(static_cast<size_t>(maxTiles), {});
    std::vector<int> base(static_cast<size_t>(maxTiles), 0);
    int total = 0;
    for (int i = 0; i < maxTiles; ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // Polygon p of tile i gets the flat index base[i] + p. Tiles with 5, 0 and 3 polygons have
        // the bases 0, 5 and 5, and total ends at 8.
        base[static_cast<size_t>(i)] = total;
        if (tile && tile->header) total += tile->header->polyCount;
    }
    std::vector<int> parent(static_cast<size_t>(total));
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&parent](int x) {
        while (parent[static_cast<size_t>(x)] != x) {
            // Points x at its grandparent on the way up, which keeps the chains short for later
            // lookups.
            parent[static_cast<size_t>(x)] = parent[static_cast<size_t>(parent[static_cast<size_t>(x)])];
            x = parent[static_cast<size_t>(x)];
        }
        return x;
    };
    auto walkable = [](const dtPoly& p) { return (p.flags & (kFlagWalk | kFlagLink)) != 0; };

    for (int i = 0; i < maxTiles; ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (!walkable(poly)) continue;
            int self = base[static_cast<size_t>(i)] + p;
            // Detour's links cover neighbours in the same tile, neighbours across tile borders and
            // off-mesh connections, so one walk over them finds every connection.
            for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
                unsigned int salt, it, ip;
                mesh->decodePolyId(tile->links[l].ref, salt, it, ip);
                const dtMeshTile* other = mesh->getTile(static_cast<int>(it));
                if (!other || !other->header || static_cast<int>(ip) >= other->header->polyCount) continue;
                if (!walkable(other->polys[ip])) continue;
                int a = find(self), b = find(base[it] + static_cast<int>(ip));
                // Joining has no direction: a link stored on only one of the two polygons still
                // puts both in one area.
                if (a != b) parent[static_cast<size_t>(a)] = b;
            }
        }
    }

    std::vector<int> number(static_cast<size_t>(total), 0);
    areaCount = 0;
    for (int i = 0; i < maxTiles; ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile || !tile->header) continue;
        auto& out = labels[static_cast<size_t>(i)];
        out.assign(static_cast<size_t>(tile->header->polyCount), 0);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            if (!walkable(tile->polys[p])) continue;
            int root = find(base[static_cast<size_t>(i)] + p);
            int& n = number[static_cast<size_t>(root)];
            // Zero means the group has no number yet, so the first of its polygons to be met
            // assigns the next one.
            if (n == 0) n = ++areaCount;
            out[static_cast<size_t>(p)] = n;
        }
    }
}

int NavMesh::Impl::LabelOf(dtPolyRef ref) const {
    // A reference kept from before its tile was rebuilt no longer validates, and gives 0 instead
    // of the label of whatever took its place.
    if (!nav || !ref || !nav->isValidPolyRef(ref)) return 0;
    unsigned int salt, it, ip;
    nav->decodePolyId(ref, salt, it, ip);
    if (it >= labels.size() || ip >= labels[it].size()) return 0;
    return labels[it][ip];
}

bool NavMesh::Impl::TileOf(const Vector3& p, int& tx, int& ty) const {
    // Rounds down, not towards zero: with tiles of 10 m, a point 0.5 m before the origin falls in
    // tile -1 and is refused, where a plain cast would give tile 0. The results are written even
    // when the answer is false.
    tx = static_cast<int>(std::floor((p.x - origin[0]) / tileWorldSize));
    ty = static_cast<int>(std::floor((p.z - origin[2]) / tileWorldSize));
    return tx >= 0 && ty >= 0 && tx < tilesX && ty < tilesZ;
}

void NavMesh::Impl::WarnIfCutTruncated(dtObstacleRef ref) {
    // The tile cache remembers at most DT_MAX_TOUCHED_TILES layers per cut; a bigger cut is only
    // partly applied.
    const dtTileCacheObstacle* ob = cache->getObstacleByRef(ref);
    if (ob && ob->ntouched >= DT_MAX_TOUCHED_TILES)
        Log::Debug("NavMesh", "a cut spans " + std::to_string(DT_MAX_TOUCHED_TILES) +
                                  " tile layers or more; part of it may be missing (make it smaller or lower)");
}

void NavMesh::Impl::RebuildTileColumn(int tx, int ty) {
    // Rebuilds every layer stacked at this tile position, so floors above one another are renewed
    // together.
    if (dtStatusFailed(cache->buildNavMeshTilesAt(tx, ty, nav)))
        Log::Debug("NavMesh", "rebuilding tile " + std::to_string(tx) + "," + std::to_string(ty) + " failed");
}

// ---- NavMesh ----

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::Build(const NavMeshGeometry& geometry, const Settings& settings) { return impl_->Build(geometry, settings); }
bool NavMesh::Build(const NavMeshGeometry& geometry) { return impl_->Build(geometry, Settings()); }
bool NavMesh::built() const { return impl_->nav != nullptr; }
const NavMesh::Settings& NavMesh::settings() const { return impl_->settings; }

int NavMesh::polygonCount() const {
    if (!impl_->nav) return 0;
    const dtNavMesh* mesh = impl_->nav;
    int n = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh->getTile(i);
        // Detour stores each off-mesh connection as a polygon too, so they are taken off: 12
        // polygons with 2 connections count as 10. Unused tile slots have no header.
        if (t && t->header) n += t->header->polyCount - t->header->offMeshConCount;
    }
    return n;
}

int NavMesh::tileCount() const {
    if (!impl_->nav) return 0;
    const dtNavMesh* mesh = impl_->nav;
    int n = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh->getTile(i);
        if (t && t->header) ++n;
    }
    return n;
}

int NavMesh::areaCount() const { return impl_->areaCount; }

// Looks only inside a box around p, whose half-size comes from the settings and depends on
// walkableOnly. With no polygon in the box, the hit stays at its defaults.
NavMesh::Hit NavMesh::NearestPoint(const Vector3& p, bool walkableOnly) const {
    Hit hit;
    if (!impl_->query) return hit;
    float c[3], ext[3], pt[3];
    ToArray(p, c);
    ToArray(walkableOnly ? impl_->settings.walkableSearchExtents : impl_->settings.anySearchExtents, ext);
    dtPolyRef ref = 0;
    const dtQueryFilter* filter = walkableOnly ? &impl_->walkFilter : &impl_->anyFilter;
    // Detour also reports success when the box holds nothing, so the reference must be tested as
    // well.
    if (dtStatusFailed(impl_->query->findNearestPoly(c, ext, filter, &ref, pt)) || !ref) return hit;
    hit.found = true;
    hit.node = ref;
    hit.position = FromArray(pt);
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusSucceed(impl_->nav->getTileAndPolyByRef(ref, &tile, &poly)))
        hit.walkable = (poly->flags & (kFlagWalk | kFlagLink)) != 0;
    return hit;
}

bool NavMesh::IsPathPossible(const Hit& a, const Hit& b) const {
    if (!a.found || !b.found || !a.walkable || !b.walkable) return false;
    int la = impl_->LabelOf(a.node);
    // Equal labels mean connected, so no search is needed. Zero is ruled out first, or two
    // unlabelled polygons would seem to be connected.
    return la != 0 && la == impl_->LabelOf(b.node);
}

bool NavMesh::IsPathPossible(const Vector3& a, const Vector3& b) const {
    return IsPathPossible(NearestPoint(a, true), NearestPoint(b, true));
}

bool NavMesh::SampleHeight(const Vector3& p, float& height) const {
    // Takes the nearest walkable point, so for a p beside the mesh this is the height at its edge.
    // height is left alone when nothing is near.
    Hit h = NearestPoint(p, true);
    if (!h.found) return false;
    height = h.position.y;
    return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them and pulls it tight into
// corners. The early returns hand back a path with its two ends and no corners.
NavPath NavMesh::FindPath(const Vector3& from, const Vector3& to) const {
    NavPath path;
    path.start = from;
    path.destination = to;
    if (!impl_->query) return path;
    Hit a = NearestPoint(from, true), b = NearestPoint(to, true);
    if (!a.found || !b.found) return path;
    // Different areas: no search can succeed.
    int la = impl_->LabelOf(a.node);
    if (la == 0 || la != impl_->LabelOf(b.node)) return path;

    float sp[3], ep[3];
    ToArray(a.position, sp);
    ToArray(b.position, ep);
    // A route of more polygons than this is cut off by Detour; its last polygon is then not the
    // end polygon, and the path counts as partial.
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int npolys = 0;
    dtStatus st = impl_->query->findPath(a.node, b.node, sp, ep, &impl_->walkFilter, polys.data(), &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return path;
    // Detour answers success for a path that stops short: it must also end on the end polygon.
    bool complete = !(st & DT_PARTIAL_RESULT) && polys[static_cast<size_t>(npolys - 1)] == b.node;
    float endPos[3];
    dtVcopy(endPos, ep);
    // A partial path ends at the point of its last polygon closest to the destination, so its
    // corners stay on ground it really reaches.
    if (!complete) impl_->query->closestPointOnPoly(polys[static_cast<size_t>(npolys - 1)], ep, endPos, nullptr);

    // Three floats per corner: corner i starts at index 3 * i.
    std::vector<float> corners(static_cast<size_t>(kMaxCorners) * 3);
    std::vector<unsigned char> flags(static_cast<size_t>(kMaxCorners));
    int ncorners = 0;
    st = impl_->query->findStraightPath(sp, endPos, polys.data(), npolys, corners.data(), flags.data(), nullptr,
                                        &ncorners, kMaxCorners, 0);
    if (dtStatusFailed(st) || ncorners == 0) return path;
    // The corners that fitted are kept, but they stop before the end.
    if (st & DT_BUFFER_TOO_SMALL) complete = false;
    path.corners.reserve(static_cast<size_t>(ncorners));
    path.linkStart.reserve(static_cast<size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i) {
        path.corners.push_back(FromArray(&corners[static_cast<size_t>(i) * 3]));
        // True for the corner where an off-mesh connection begins; the corner after it is the far
        // end, which NavAgent crosses to in a straight line.
        path.linkStart.push_back((flags[static_cast<size_t>(i)] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0);
    }
    path.status = complete ? NavPath::Status::Complete : NavPath::Status::Partial;
    return path;
}

// Only queues the request: done is never called from inside this function, so a caller can store
// the id before the answer comes.
int NavMesh::RequestPath(const Vector3& from, const Vector3& to, PathCallback done) {
    int id = impl_->nextRequestId++;
    if (impl_->nextRequestId <= 0) impl_->nextRequestId = 1;
    impl_->pending.push_back({id, from, to, std::move(done)});
    return id;
}

bool NavMesh::CancelPathRequest(int id) {
    // A waiting request can be erased, but one in the current batch is only marked finished,
    // because ProcessPathRequests is going through that list by index. False means the id is
    // unknown or its request was already answered.
    for (size_t i = 0; i < impl_->pending.size(); ++i) {
        if (impl_->pending[i].id == id) {
            impl_->pending.erase(impl_->pending.begin() + static_cast<long>(i));
            return true;
        }
    }
    for (auto& r : impl_->processing) {
        if (r.id == id && !r.finished) {
            r.finished = true;
            return true;
        }
    }
    return false;
}

int NavMesh::pendingRequestCount() const {
    int n = static_cast<int>(impl_->pending.size());
    for (auto& r : impl_->processing) n += r.finished ? 0 : 1;
    return n;
}

void NavMesh::ProcessPathRequests() {
    // The batch is emptied at the end of each run, so a list with entries means this call came
    // from a callback of a run still going on.
    if (!impl_->processing.empty()) {
        Log::Debug("NavMesh", "ProcessPathRequests called from a path callback; ignored");
        return;
    }
    // Leaves pending empty for requests made by callbacks; they wait for the next call, so an
    // agent that asks again from its callback can't keep this loop running.
    impl_->processing.swap(impl_->pending);
    // Index loop: callbacks add to `pending`, never to `processing`.
    for (size_t i = 0; i < impl_->processing.size(); ++i) {
        Impl::Request& r = impl_->processing[i];
        if (r.finished) continue;
        // Marked before the callback, so that cancelling this request from inside it returns false
        // and pendingRequestCount no longer includes it.
        r.finished = true;
        NavPath path = FindPath(r.from, r.to);
        // Path and callback are held in locals, so they stay valid whatever the callback does to
        // the queue or the mesh.
        PathCallback done = std::move(r.done);
        if (done) done(path);
    }
    impl_->processing.clear();
}

dtStatus NavMesh::Impl::AddObstacle(const Box& box, dtObstacleRef* ref) {
    float c[3], h[3];
    ToArray(box.center, c);
    // Walls already keep the walkable area a radius away; a cut does the same.
    h[0] = std::fabs(box.halfExtents.x) + settings.agentRadius;
    h[1] = std::fabs(box.halfExtents.y);
    h[2] = std::fabs(box.halfExtents.z) + settings.agentRadius;
    return cache->addBoxObstacle(c, h, box.yawDegrees * Mathf::Deg2Rad, ref);
}

// Returns an id of its own, kept apart from the tile cache's reference because MoveCut changes the
// latter. Zero means no cut was added.
int NavMesh::AddCut(const Box& box) {
    if (!impl_->cache) {
        Log::Debug("NavMesh", "AddCut: no mesh");
        return 0;
    }
    dtObstacleRef ref = 0;
    if (dtStatusFailed(impl_->AddObstacle(box, &ref)) || !ref) {
        Log::Debug("NavMesh", "AddCut: the tile cache refused the cut (more than maxCuts?)");
        return 0;
    }
    impl_->UpdateUntilDone();
    // Must follow the update: the tile cache works out which tiles a cut touches only while
    // processing it.
    impl_->WarnIfCutTruncated(ref);
    impl_->Relabel();
    int id = impl_->nextCutId++;
    impl_->cuts[id] = ref;
    return id;
}

bool NavMesh::MoveCut(int id, const Box& box) {
    auto it = impl_->cuts.find(id);
    if (it == impl_->cuts.end()) {
        Log::Debug("NavMesh", "MoveCut: unknown cut " + std::to_string(id));
        return false;
    }
    // Removal and addition are queued together and handled by one run of updates, and the caller's
    // id then stands for the new obstacle. If the new box is refused, the old cut is gone all the
    // same and the id ends with it.
    impl_->cache->removeObstacle(it->second);
    dtObstacleRef ref = 0;
    dtStatus st = impl_->AddObstacle(box, &ref);
    impl_->UpdateUntilDone();
    if (ref) impl_->WarnIfCutTruncated(ref);
    impl_->Relabel();
    if (dtStatusFailed(st) || !ref) {
        Log::Debug("NavMesh", "MoveCut: the tile cache refused the cut; it is removed");
        impl_->cuts.erase(it);
        return false;
    }
    it->second = ref;
    return true;
}

void NavMesh::RemoveCut(int id) {
    auto it = impl_->cuts.find(id);
    // Reset empties cuts along with freeing the cache, so an id found here implies that the cache
    // exists.
    if (it == impl_->cuts.end()) return;
    impl_->cache->removeObstacle(it->second);
    impl_->cuts.erase(it);
    impl_->UpdateUntilDone();
    impl_->Relabel();
}

int NavMesh::cutCount() const { return static_cast<int>(impl_->cuts.size()); }

int NavMesh::AddLink(const Vector3& a, const Vector3& b, float radius) {
    if (!impl_->cache) {
        Log::Debug("NavMesh", "AddLink: no mesh");
        return 0;
    }
    int ax, az, bx, bz;
    if (!impl_->TileOf(a, ax, az) || !impl_->TileOf(b, bx, bz)) {
        Log::Debug("NavMesh", "AddLink: an end lies outside the mesh");
        return 0;
    }
    // Detour joins an off-mesh connection only within its tile or to a neighbouring one. From tile
    // (2, 3) a link may end in (3, 4) but not in (4, 3).
    if (std::abs(ax - bx) > 1 || std::abs(az - bz) > 1) {
        Log::Debug("NavMesh", "AddLink: the ends are more than one tile apart");
        return 0;
    }
    int id = impl_->nextLinkId++;
    // A radius of zero or less stands for the agent's own radius.
    impl_->links[id] = {a, b, radius > 0 ? radius : impl_->settings.agentRadius};
    // Handed over before the rebuild, which takes its links from process. Only the column of a is
    // rebuilt, because Detour keeps a connection in the tile where it starts.
    impl_->process.SetLinks(impl_->links);
    impl_->RebuildTileColumn(ax, az);
    impl_->Relabel();
    return id;
}

void NavMesh::RemoveLink(int id) {
    auto it = impl_->links.find(id);
    if (it == impl_->links.end()) return;
    int tx, tz;
    // Worked out before the erase, which destroys the link's end points. The rebuild must come
    // after SetLinks, or the tile would get the old link back.
    bool inside = impl_->TileOf(it->second.a, tx, tz);
    impl_->links.erase(it);
    impl_->process.SetLinks(impl_->links);
    if (inside) impl_->RebuildTileColumn(tx, tz);
    impl_->Relabel();
}

int NavMesh::linkCount() const { return static_cast<int>(impl_->links.size()); }
