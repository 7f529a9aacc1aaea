#pragma once
// Private to the navigation folder: the Detour side of NavMesh.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <map>
#include <vector>

#include "platform/navigation/NavMesh.h"

namespace navdetail {

// Polygon areas and flags of this game's meshes.
enum Area : unsigned char { kAreaGround = 0, kAreaLink = 1 };
enum Flag : unsigned short { kFlagWalk = 0x01, kFlagLink = 0x02 };

// The tile cache keeps each layer "compressed"; the layers are small enough to keep as they are.
struct CopyCompressor : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

struct Link {
    Vector3 a, b;
    float radius = 0;
};

// Gives each rebuilt tile its polygon flags and the off-mesh links (Detour keeps, per tile, the
// links that start inside it).
struct MeshProcess : dtTileCacheMeshProcess {
    std::vector<float> verts;  // six floats per link: start, end
    std::vector<float> radii;
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas;
    std::vector<unsigned char> dirs;
    std::vector<unsigned int> ids;
    void SetLinks(const std::map<int, Link>& links);
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

}  // namespace navdetail

struct NavMesh::Impl {
    Impl();
    ~Impl();
    void Reset();
    bool Build(const NavMeshGeometry& geometry, const Settings& s);
    // Runs the tile cache until every queued obstacle change is in the mesh.
    void UpdateUntilDone();
    // Labels the connected components of the walkable polygons (links included).
    void Relabel();
    int LabelOf(dtPolyRef ref) const;
    bool TileOf(const Vector3& p, int& tx, int& ty) const;
    void RebuildTileColumn(int tx, int ty);
    void WarnIfCutTruncated(dtObstacleRef ref);
    // Queues the cut's box, grown across by the agent radius.
    dtStatus AddObstacle(const Box& box, dtObstacleRef* ref);

    struct Request {
        int id;
        Vector3 from, to;
        PathCallback done;
        bool finished = false;
    };

    Settings settings;
    dtNavMesh* nav = nullptr;
    dtTileCache* cache = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtTileCacheAlloc alloc;
    navdetail::CopyCompressor compressor;
    navdetail::MeshProcess process;
    dtQueryFilter walkFilter;
    dtQueryFilter anyFilter;
    float origin[3] = {0, 0, 0};
    float tileWorldSize = 0;
    int tilesX = 0, tilesZ = 0;

    std::map<int, dtObstacleRef> cuts;
    std::map<int, navdetail::Link> links;
    int nextCutId = 1, nextLinkId = 1;

    // labels[tile index][polygon index]: 0 not walkable, else the connected area's number.
    std::vector<std::vector<int>> labels;
    int areaCount = 0;

    std::vector<Request> pending;
    std::vector<Request> processing;
    int nextRequestId = 1;
};
