#pragma once
// A navmesh built with Recast (one tile) and its Detour query object.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/core/Math.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavSettings.h"

namespace horda {

struct NavPoint {
    dtPolyRef poly = 0;
    Vec3 position{0};
};

class NavMesh {
public:
    // Polygon flag of walkable polygons; the query filter includes only these.
    static constexpr unsigned short kWalkFlag = 1;
    // Gates (NavGeometry::add_gate) get areas of their own, 1 + their index; Recast has
    // room for this many (later gates are plain walkable surface).
    static constexpr int kMaxGates = 62;

    // Runs the whole Recast pipeline. Returns null with `error` set when the geometry
    // gives no walkable surface or a step fails. Safe to call off the main thread.
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavSettings& settings,
                                          std::string& error);

    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    dtNavMesh& mesh() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }
    const NavSettings& settings() const { return settings_; }
    int polygon_count() const;

    // Gate `index` (order of NavGeometry::gates) lets agents through or not: its polygons
    // are walkable or excluded by every query filter. Gates start open. Main thread only
    // (Detour's polygon flags are the mesh's run-time state).
    void set_gate_open(int index, bool open) const;
    bool gate_open(int index) const;
    // The polygons of gate `index` (none for an index out of range or a gate the mesh missed).
    const std::vector<dtPolyRef>& gate_polygons(int index) const;
    int gate_count() const { return static_cast<int>(gate_polys_.size()); }

    // How far the mesh lies above the level's real surface on polygon `poly`. Recast
    // rounds heights up to whole cells (up to cellHeight, a full cell for floors at
    // round heights); agents stand at mesh height minus this.
    float surface_offset(dtPolyRef poly) const;
    Vec3 on_surface(const NavPoint& p) const { return p.position - Vec3(0, surface_offset(p.poly), 0); }

    // The closest point on the mesh within `half_extents` of `p`.
    std::optional<NavPoint> nearest(const Vec3& p, const Vec3& half_extents) const;
    // The closest point on the mesh, searching ever wider boxes around `p` (up to 256 m).
    std::optional<NavPoint> nearest(const Vec3& p) const;

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    NavMesh() = default;

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    void measure_surface_offsets(const NavGeometry& geometry);

    dtQueryFilter filter_;
    NavSettings settings_;
    std::vector<float> surface_offsets_;              // per polygon of the one tile
    std::vector<std::vector<dtPolyRef>> gate_polys_;  // per gate
};

}  // namespace horda
