// The load-time build: the level's triangles are voxelised tile by tile into height-field layers,
// which the tile cache keeps; each layer then becomes one Detour tile.
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshImpl.h"

namespace navdetail {

// Tile layers are stored uncompressed, so the compressed size equals the input size. The capacity
// check comes before the copy, so a too small buffer is left untouched, as is the size output.
dtStatus CopyCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                  const int maxCompressedSize, int* compressedSize) {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

// Mirror of compress: the stored byte count is also the unpacked size, so it is checked directly
// against the room in the output buffer.
dtStatus CopyCompressor::decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                                    const int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

// Rewrites the parallel arrays that process hands to Detour. Entry i of each array describes the
// same link, with six floats per link in verts (a, then b). Clearing first keeps removed links
// from lingering. Tiles already built do not change until they are built again.
void MeshProcess::SetLinks(const std::map<int, Link>& links) {
    verts.clear();
    radii.clear();
    flags.clear();
    areas.clear();
    dirs.clear();
    ids.clear();
    for (auto& [id, l] : links) {
        verts.insert(verts.end(), {l.a.x, l.a.y, l.a.z, l.b.x, l.b.y, l.b.z});
        radii.push_back(l.radius);
        flags.push_back(kFlagLink);
        areas.push_back(kAreaLink);
        dirs.push_back(DT_OFFMESH_CON_BIDIR);
        ids.push_back(static_cast<unsigned int>(id));
    }
}

// Called by the tile cache for each tile it builds, just before the Detour data is created. Only
// ground polygons get a flag; a polygon with flags 0 fails Detour's standard query filter, so it
// is never walked on.
void MeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = kAreaGround;
        polyFlags[i] = polyAreas[i] == kAreaGround ? kFlagWalk : 0;
    }
    // The whole link list is offered to every tile; Detour stores a link only in the tile that
    // holds its start point. The pointers refer to the member arrays, which must not change while
    // a tile is being built.
    int n = static_cast<int>(radii.size());
    params->offMeshConCount = n;
    params->offMeshConVerts = n ? verts.data() : nullptr;
    params->offMeshConRad = n ? radii.data() : nullptr;
    params->offMeshConFlags = n ? flags.data() : nullptr;
    params->offMeshConAreas = n ? areas.data() : nullptr;
    params->offMeshConDir = n ? dirs.data() : nullptr;
    params->offMeshConUserID = n ? ids.data() : nullptr;
}

}  // namespace navdetail

namespace {

// Recast objects must go back through Recast's own free functions. These deleters let unique_ptr
// do so at the end of each tile and on early returns.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// A plain handle to one packed layer, with no destructor. The build owns the buffer until the tile
// cache accepts it, and frees it with dtFree if that never happens.
struct TileLayerData {
    unsigned char* data;
    int size;
};

// The slope test of the rasteriser, made independent of winding: a floor counts whichever way its
// triangles face, as it does for the physics mesh.
unsigned char AreaOf(const float* v0, const float* v1, const float* v2, bool walkable, float minNormalY) {
    // A triangle marked unwalkable is still rasterised, with the null area, so it acts as an
    // obstacle.
    if (!walkable) return RC_NULL_AREA;
    float e0[3], e1[3], n[3];
    dtVsub(e0, v1, v0);
    dtVsub(e1, v2, v0);
    dtVcross(n, e0, e1);
    float len = dtVlen(n);
    // A triangle with almost no area has no usable normal, and dividing by its length would give
    // garbage.
    if (len <= 1e-12f) return RC_NULL_AREA;
    // The normal's vertical share is the cosine of the slope. With a 45 degree limit the threshold
    // is about 0.707: a 30 degree ramp (0.866) passes, a 60 degree one (0.5) does not.
    return std::fabs(n[1] / len) >= minNormalY ? RC_WALKABLE_AREA : RC_NULL_AREA;
}

// Smallest power of two not below v: 5 gives 8, 8 stays 8, and 1 or less gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

int Log2(int pow2) {
    int b = 0;
    while ((1 << b) < pow2) ++b;
    return b;
}

}  // namespace

// Works in three stages: voxelise each tile into packed layers, size and create the tile cache and
// mesh from the number of layers, then build the Detour tiles and label the areas. Resetting comes
// before the checks, so a rejected call discards the previous mesh too.
bool NavMesh::Impl::Build(const NavMeshGeometry& geometry, const Settings& s) {
    Reset();
    settings = s;
    if (geometry.empty()) {
        Log::Debug("NavMesh", "Build: no geometry");
        return false;
    }
    // A layer is as wide as its tile and its header keeps the width in an unsigned char, so the
    // tile size has to stay below 256.
    if (s.cellSize <= 0 || s.cellHeight <= 0 || s.tileSize < 8 || s.tileSize > 200) {
        Log::Debug("NavMesh", "Build: cell size, cell height or tile size out of range");
        return false;
    }

    Vector3 gmin, gmax;
    geometry.Bounds(gmin, gmax);
    const float cs = s.cellSize, ch = s.cellHeight;
    // Height and radius round up and climb rounds down, so voxelising never grants less clearance
    // or a higher step than asked. The defaults give 18 cells of height, 4 of climb and 2 of
    // radius (0.3 / 0.2 = 1.5, so 0.4 m in effect).
    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    // Each tile is voxelised with a margin wider than the erosion radius, so a wall just outside
    // the tile still pushes back the floor inside it and neighbouring tiles agree at their seam.
    const int border = walkableRadius + 3;
    const int ts = s.tileSize;

    float bmin[3] = {gmin.x, gmin.y, gmin.z};
    // Headroom above the highest point; a level that is one flat floor would otherwise give a
    // volume of zero height.
    float bmax[3] = {gmax.x, gmax.y + s.agentHeight, gmax.z};
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, cs, &gw, &gh);
    // Rounds up to whole tiles: 100 cells with 48 per tile give (100 + 47) / 48 = 3.
    tilesX = std::max(1, (gw + ts - 1) / ts);
    tilesZ = std::max(1, (gh + ts - 1) / ts);
    tileWorldSize = ts * cs;
    dtVcopy(origin, bmin);

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = walkableHeight;
    cfg.walkableClimb = walkableClimb;
    cfg.walkableRadius = walkableRadius;
    cfg.tileSize = ts;
    cfg.borderSize = border;
    // The grid covers the tile plus the margin on both sides: 48 + 2 * 5 = 58 cells by default.
    cfg.width = ts + border * 2;
    cfg.height = ts + border * 2;

    const std::vector<float>& verts = geometry.vertices();
    const std::vector<int>& tris = geometry.indices();
    const int triCount = geometry.triangleCount();
    const int vertCount = static_cast<int>(verts.size() / 3);
    const float minNormalY = std::cos(s.agentMaxSlope * 3.14159265f / 180.0f);

    // Per triangle: its area and its extent across, to pick the triangles of each tile.
    std::vector<unsigned char> triArea(static_cast<size_t>(triCount));
    std::vector<float> triBox(static_cast<size_t>(triCount) * 4);
    for (int t = 0; t < triCount; ++t) {
        const float* v0 = &verts[static_cast<size_t>(tris[t * 3]) * 3];
        const float* v1 = &verts[static_cast<size_t>(tris[t * 3 + 1]) * 3];
        const float* v2 = &verts[static_cast<size_t>(tris[t * 3 + 2]) * 3];
        triArea[static_cast<size_t>(t)] = AreaOf(v0, v1, v2, geometry.walkable()[static_cast<size_t>(t)] != 0, minNormalY);
        // Stored as min x, min z, max x, max z; height is left out because a tile spans the full
        // height of the level.
        float* b = &triBox[static_cast<size_t>(t) * 4];
        b[0] = std::min({v0[0], v1[0], v2[0]});
        b[1] = std::min({v0[2], v1[2], v2[2]});
        b[2] = std::max({v0[0], v1[0], v2[0]});
        b[3] = std::max({v0[2], v1[2], v2[2]});
    }

    rcContext ctx(false);
    std::vector<TileLayerData> layers;
    std::vector<int> tileTris;
    std::vector<unsigned char> tileAreas;
    // The layers are raw buffers, so each failure return from here until the tile cache takes them
    // has to call this.
    auto freeLayers = [&layers] {
        for (auto& l : layers) dtFree(l.data);
        layers.clear();
    };

    for (int ty = 0; ty < tilesZ; ++ty) {
        for (int tx = 0; tx < tilesX; ++tx) {
            // With the defaults the margin is 5 * 0.2 = 1 m, so a 9.6 m tile voxelises 11.6 m
            // across.
            float tbmin[3] = {bmin[0] + tx * tileWorldSize - border * cs, bmin[1], bmin[2] + ty * tileWorldSize - border * cs};
            float tbmax[3] = {bmin[0] + (tx + 1) * tileWorldSize + border * cs, bmax[1],
                              bmin[2] + (ty + 1) * tileWorldSize + border * cs};
            tileTris.clear();
            tileAreas.clear();
            for (int t = 0; t < triCount; ++t) {
                const float* b = &triBox[static_cast<size_t>(t) * 4];
                // Triangles that touch the enlarged box are kept, so one near a seam is rasterised
                // in several tiles.
                if (b[2] < tbmin[0] || b[0] > tbmax[0] || b[3] < tbmin[2] || b[1] > tbmax[2]) continue;
                tileTris.insert(tileTris.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
                tileAreas.push_back(triArea[static_cast<size_t>(t)]);
            }
            if (tileTris.empty()) continue;

            std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
            std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
            std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> lset(rcAllocHeightfieldLayerSet());
            if (!solid || !chf || !lset ||
                !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, tbmin, tbmax, cs, ch) ||
                !rcRasterizeTriangles(&ctx, verts.data(), vertCount, tileTris.data(), tileAreas.data(),
                                      static_cast<int>(tileAreas.size()), *solid, walkableClimb)) {
                Log::Debug("NavMesh", "Build: rasterising tile " + std::to_string(tx) + "," + std::to_string(ty) + " failed");
                freeLayers();
                return false;
            }
            // The order matters: this filter makes low obstacles walkable again when they can be
            // stepped onto from the floor below. Run after the next two, it could bring back spans
            // they had rejected as ledges or for lack of headroom.
            rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
            rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);
            // Erosion needs the margin cells, so it comes before layering, which cuts the margin
            // off and separates floors that lie above each other.
            if (!rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf) ||
                !rcErodeWalkableArea(&ctx, walkableRadius, *chf) ||
                !rcBuildHeightfieldLayers(&ctx, *chf, border, walkableHeight, *lset)) {
                Log::Debug("NavMesh", "Build: layering tile " + std::to_string(tx) + "," + std::to_string(ty) + " failed");
                freeLayers();
                return false;
            }
            for (int i = 0; i < lset->nlayers; ++i) {
                const rcHeightfieldLayer& layer = lset->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                header.ty = ty;
                // Stacked floors share tx and ty, and only the layer number tells them apart. The
                // ty index runs along world z.
                header.tlayer = i;
                dtVcopy(header.bmin, layer.bmin);
                dtVcopy(header.bmax, layer.bmax);
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                TileLayerData d{nullptr, 0};
                if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                         &d.data, &d.size))) {
                    Log::Debug("NavMesh", "Build: storing a layer failed");
                    freeLayers();
                    return false;
                }
                layers.push_back(d);
            }
        }
    }
    if (layers.empty()) {
        Log::Debug("NavMesh", "Build: the geometry has no walkable surface");
        return false;
    }

    // Counted in layers, not grid squares, since each layer takes a tile slot of its own. Ten
    // layers give 16 slots and 4 tile bits.
    const int maxTiles = NextPow2(static_cast<int>(layers.size()));
    const int tileBits = Log2(maxTiles);
    // A 32-bit polygon reference holds tile, polygon and at least 10 salt bits.
    const int polyBits = std::min(16, 22 - tileBits);
    // At least 256 polygons per tile must remain. 16384 slots use 14 bits and leave exactly 8; one
    // layer more doubles the slots and leaves 7, so the build is refused.
    if (polyBits < 8) {
        Log::Debug("NavMesh", "Build: the level needs too many tiles; use a larger tile size");
        freeLayers();
        return false;
    }

    dtTileCacheParams tcp{};
    // The tile cache and the mesh need the same origin and tile size, or their tile coordinates
    // would not match.
    dtVcopy(tcp.orig, bmin);
    tcp.cs = cs;
    tcp.ch = ch;
    tcp.width = ts;
    tcp.height = ts;
    // These three are in metres, unlike the cell counts given to Recast above.
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentMaxClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = maxTiles;
    tcp.maxObstacles = std::max(1, s.maxCuts);

    dtNavMeshParams nmp{};
    dtVcopy(nmp.orig, bmin);
    nmp.tileWidth = tileWorldSize;
    nmp.tileHeight = tileWorldSize;
    nmp.maxTiles = maxTiles;
    nmp.maxPolys = 1 << polyBits;

    cache = dtAllocTileCache();
    nav = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    if (!cache || !nav || !query || dtStatusFailed(cache->init(&tcp, &alloc, &compressor, &process)) ||
        dtStatusFailed(nav->init(&nmp)) || dtStatusFailed(query->init(nav, 8192))) {
        Log::Debug("NavMesh", "Build: initialising the tile cache or mesh failed");
        freeLayers();
        Reset();
        return false;
    }
    // Must come before any tile is built, because process reads these arrays during the tile
    // build.
    process.SetLinks(links);
    for (size_t i = 0; i < layers.size(); ++i) {
        if (dtStatusFailed(cache->addTile(layers[i].data, layers[i].size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            // Layers before i already belong to the cache, so only the rest are freed here;
            // freeLayers would free the earlier ones twice.
            for (size_t j = i; j < layers.size(); ++j) dtFree(layers[j].data);
            layers.clear();
            Log::Debug("NavMesh", "Build: adding a layer to the tile cache failed");
            Reset();
            return false;
        }
    }
    layers.clear();  // the tile cache owns them now
    // Adding a layer only stores it; this turns the stored layers into Detour tiles. A square
    // without layers adds nothing.
    for (int ty = 0; ty < tilesZ; ++ty)
        for (int tx = 0; tx < tilesX; ++tx) cache->buildNavMeshTilesAt(tx, ty, nav);
    // Last, because the area labels describe how the finished polygons connect.
    Relabel();
    return true;
}
