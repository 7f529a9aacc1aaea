#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Vector3.h"
#include "platform/navigation/NavPath.h"

class NavMeshGeometry;

// The walkable surface of a level, built once from its static geometry at load, then changed at run
// time by cuts (closed doors, blocked passages) and off-mesh links (ladders). Built in square tiles
// kept in a tile cache, so a cut rebuilds only the tiles it touches.
//
// Every change (cut added, moved or removed; link added or removed) returns with the mesh rebuilt
// and the connected areas relabelled, so IsPathPossible answers for the new state at once.
// Main thread only.
class NavMesh {
public:
    // Agent and voxel settings; all lengths in metres, angles in degrees. One agent size serves
    // every walker of the level (nuns, children, chickens).
    struct Settings {
        float agentRadius = 0.3f;    // walkable area is kept this far from walls (rounded up to whole cells) and cuts
        float agentHeight = 1.8f;    // clearance needed above the floor
        float agentMaxClimb = 0.4f;  // highest step walked up without a link
        float agentMaxSlope = 45.0f;
        float cellSize = 0.2f;    // horizontal voxel size
        float cellHeight = 0.1f;  // vertical voxel size; the mesh lies up to this much above the floor
        int tileSize = 48;        // cells per tile side (9.6 m with the default cell size)
        int maxCuts = 1024;       // cuts that may be applied at the same time
        // Half extents of the box searched around a point for the nearest walkable polygon
        // (NearestPoint with walkableOnly, IsPathPossible, path ends, agents' feet). Tall, so that a
        // point a little above a floor (a raised foot, a table top) still finds it.
        Vector3 walkableSearchExtents{2.0f, 4.0f, 2.0f};
        // Half extents for the unconstrained nearest-point search: wider, to snap points that lie off
        // the mesh (a wander point behind furniture) onto it.
        Vector3 anySearchExtents{8.0f, 8.0f, 8.0f};
    };

    // A point on the mesh found by NearestPoint.
    struct Hit {
        bool found = false;     // a polygon lies inside the search box
        // That polygon may be walked on now. Cuts take polygons out rather than mark them, so on
        // this mesh it is true whenever `found` is.
        bool walkable = false;
        Vector3 position;       // nearest point on it
        std::uint32_t node = 0; // the polygon, valid until the next change of the mesh
    };

    // An oriented box: centre, half extents (metres) and turn about the vertical axis (degrees, as
    // Transform's yaw).
    struct Box {
        Vector3 center;
        Vector3 halfExtents;
        float yawDegrees = 0;
    };

    using PathCallback = std::function<void(const NavPath&)>;

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds from scratch; returns false (and leaves the mesh empty) when the geometry has no
    // walkable surface or the build fails. Drops every cut, link and pending request.
    bool Build(const NavMeshGeometry& geometry, const Settings& settings);
    bool Build(const NavMeshGeometry& geometry);
    bool built() const;
    const Settings& settings() const;
    // Counts for tests and diagnostics.
    int polygonCount() const;
    int tileCount() const;
    int areaCount() const;

    // Nearest point on the mesh. With walkableOnly, only polygons that may be walked on now are
    // candidates, inside walkableSearchExtents; without, any polygon inside anySearchExtents.
    Hit NearestPoint(const Vector3& p, bool walkableOnly = true) const;
    // Same connected area: a walk between the two is possible now (through enabled links, around
    // cuts). Answered from the area labels, without a path search.
    bool IsPathPossible(const Hit& a, const Hit& b) const;
    // The same for the nearest walkable points of a and b; false when either has none.
    bool IsPathPossible(const Vector3& a, const Vector3& b) const;

    // A path search, done now.
    NavPath FindPath(const Vector3& from, const Vector3& to) const;
    // Queued; done in a later ProcessPathRequests, which calls `done` exactly once, unless the
    // request is cancelled first or the mesh is rebuilt or destroyed while it waits (then it is dropped
    // without a call). Returns the request's id (never 0).
    int RequestPath(const Vector3& from, const Vector3& to, PathCallback done);
    // True when the request was still waiting; its callback will not be called.
    bool CancelPathRequest(int id);
    int pendingRequestCount() const;
    // Runs once per navigation step: completes the requests made before this call. Requests made by
    // the callbacks wait for the next call.
    void ProcessPathRequests();

    // Cuts: the box, grown by the agent radius across, is taken out of the walkable area where the
    // mesh lies between its bottom and top. Returns the cut's id, 0 when it could not be applied.
    int AddCut(const Box& box);
    bool MoveCut(int id, const Box& box);
    void RemoveCut(int id);
    int cutCount() const;

    // A bidirectional off-mesh link between two points, each joined to the mesh within `radius`
    // across and agentMaxClimb up or down. Both ends must lie in the same or neighbouring tiles
    // (tileSize * cellSize, 9.6 m by default). Returns its id, 0 on failure.
    int AddLink(const Vector3& a, const Vector3& b, float radius);
    void RemoveLink(int id);
    int linkCount() const;

    // The height of the mesh under (or nearest to) p within walkableSearchExtents; false when none.
    bool SampleHeight(const Vector3& p, float& height) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
