/*
 * Turns gathered level triangles into a Detour navmesh and answers queries on it. build checks the
 * input, runs the Recast steps from voxels to polygons, hands the result to Detour, then measures
 * how far each polygon floats above the real surface and lists the polygons of each gate. Gates
 * work through two values: the area number, fixed at build time, tells which gate a polygon
 * belongs to, and the walk flag, changed at run time, tells whether the query filter accepts it.
 * Look-ups by polygon rely on the mesh having a single tile.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace horda {

namespace {

// Recast's intermediate results, freed whatever step fails.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
// Detour allocates the tile data with its own allocator, so it has to go back through dtFree and
// not delete.
struct DataFree {
    void operator()(unsigned char* p) const { dtFree(p); }
};

}  // namespace

// About 4096 × 4096 cells: a 1 km square level at the default cell size.
constexpr double kMaxCells = 1 << 24;

// Each step consumes the result of the one before, so the order is fixed. Any failure sets the
// error and returns null, and the holders free whatever was built up to then.
std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavSettings& s,
                                        std::string& error) {
    if (geometry.empty()) {
        error = "no geometry marked for navigation";
        return nullptr;
    }
    // Recast turns every coordinate into a cell index: one infinity or NaN (a transform
    // of huge numbers) would index outside its grid.
    for (const float v : geometry.vertices()) {
        if (!std::isfinite(v)) {
            error = "the geometry marked for navigation has a coordinate that is not a finite number";
            return nullptr;
        }
    }
    // False switches off Recast's logging and timers; failures are reported through the error
    // string instead.
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cell_size;
    cfg.ch = s.cell_height;
    cfg.walkableSlopeAngle = s.agent_slope;
    // Recast wants this length in cells: 12 units at a cell size of 0.25 give 48. The upper limit
    // keeps the cast to int in range when the cell size is tiny.
    cfg.maxEdgeLen = static_cast<int>(std::min(12.0f / cfg.cs, 1e6f));
    cfg.maxSimplificationError = 1.3f;
    // Region sizes are counted in cells: isolated regions below 64 cells are dropped, and those
    // below 400 are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;

    const float* verts = geometry.vertices().data();
    const int nverts = static_cast<int>(geometry.vertices().size() / 3);
    const int* tris = geometry.triangles().data();
    const int ntris = static_cast<int>(geometry.triangle_count());
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agent_height;  // room above the highest floor
    // Recast counts cells in int (and span heights in 13 bits): refuse what it cannot
    // count before any of it overflows.
    const double columns = std::max(1.0, std::ceil((double(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs));
    const double rows = std::max(1.0, std::ceil((double(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs));
    const double layers = std::ceil((double(cfg.bmax[1]) - cfg.bmin[1]) / cfg.ch);
    // The tests are written as "not within the limit" so that a NaN in the layer, radius or climb
    // quotient is refused too; a plain "greater than" would let it pass.
    if (!(columns * rows <= kMaxCells) || !(layers <= RC_SPAN_MAX_HEIGHT) ||
        !(s.agent_radius / cfg.cs <= kMaxCells) || !(s.agent_climb / cfg.ch <= kMaxCells)) {
        error =
            "the level needs more cells than a navmesh can hold (cell size or cell height too small for it, "
            "or the agent too large)";
        return nullptr;
    }
    // This rounds to the nearest cell, so an extent of less than half a cell becomes 0, although
    // the estimate above counted it as 1.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // A grid without a row or a column (geometry without depth, or so far out that float
    // steps swallow it) would still be written to by the rasteriser.
    if (cfg.width < 1 || cfg.height < 1) {
        error =
            "the geometry marked for navigation has no area on the ground (no width or depth, or it lies too "
            "far from the origin)";
        return nullptr;
    }
    // Height and radius round up and climb rounds down, so the grid never promises more room or
    // reach than the agent has. Example with cells of 0.3: a height of 2 becomes 7 cells, a radius
    // of 0.5 becomes 2, and a climb of 0.4 becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agent_climb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "cannot allocate the heightfield";
        return nullptr;
    }
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    // Must follow the slope marking, which would set these triangles walkable again. They are
    // still rasterised, so they block and cut the walkable floor as obstacles.
    for (int i = 0; i < ntris; ++i)
        if (!geometry.walkable()[static_cast<size_t>(i)]) areas[static_cast<size_t>(i)] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb)) {
        error = "rasterising the triangles failed";
        return nullptr;
    }
    // This filter can make spans walkable again, so it runs before the ledge filter, whose result
    // it would otherwise override.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "building the compact heightfield failed";
        return nullptr;
    }
    // The compact heightfield holds its own copy of the open space, so the large voxel grid can be
    // freed before the remaining steps allocate.
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so that later path
    // searches can treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        error = "building the regions failed";
        return nullptr;
    }
    // Doorways become polygons of their own (regions never cross areas).
    const int gates = std::min(static_cast<int>(geometry.gates().size()), kMaxGates);
    for (int g = 0; g < gates; ++g) {
        const NavGeometry::Gate& gate = geometry.gates()[static_cast<size_t>(g)];
        float footprint[12];
        for (int k = 0; k < 4; ++k)
            for (int a = 0; a < 3; ++a) footprint[k * 3 + a] = gate.footprint[static_cast<size_t>(k)][a];
        // Cells that are already unwalkable keep the null area, so a gate box reaching into a wall
        // opens nothing there. Where two gates overlap, the later one takes the cells.
        rcMarkConvexPolyArea(&ctx, footprint, 4, gate.low, gate.high, static_cast<unsigned char>(1 + g),
                             *chf);
    }
    // The regions are grown from the distance field, which has to exist first. The border size is
    // 0 because a single tile has no neighbours to match.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "building the regions failed";
        return nullptr;
    }
    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "building the contours failed";
        return nullptr;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        error = "building the polygons failed";
        return nullptr;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "building the detail mesh failed";
        return nullptr;
    }
    if (pmesh->npolys == 0) {
        error = "no walkable surface in the marked geometry";
        return nullptr;
    }
    // Detour stores vertex indices in 16 bits and rejects a tile with this many vertices; the
    // check gives a clearer error.
    if (pmesh->nverts >= 0xffff) {
        error = "the level is too large for one navmesh tile";
        return nullptr;
    }
    // Recast leaves the flags for the caller to fill, and without the walk flag the query filter
    // would reject every polygon. Gate polygons get it too, which is why gates start open.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] != RC_NULL_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // The agent sizes go in as world units here, not as the cell counts used by Recast, while the
    // polygon vertices are still in cells and are scaled by cs and ch.
    params.walkableHeight = s.agent_height;
    params.walkableRadius = s.agent_radius;
    params.walkableClimb = s.agent_climb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets box searches such as the one in nearest skip most polygons instead of testing
    // each one.
    params.buildBvTree = true;
    unsigned char* raw = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &raw, &size)) {
        error = "creating the Detour data failed";
        return nullptr;
    }
    std::unique_ptr<unsigned char, DataFree> data(raw);

    std::unique_ptr<NavMesh> out(new NavMesh());
    out->settings_ = s;
    out->mesh_.reset(dtAllocNavMesh());
    // The flag makes the mesh free the data when it is destroyed. If init fails, the data stays
    // with its holder, which frees it on return.
    if (!out->mesh_ || dtStatusFailed(out->mesh_->init(data.get(), size, DT_TILE_FREE_DATA))) {
        error = "initialising the Detour navmesh failed";
        return nullptr;
    }
    (void)data.release();  // owned by the navmesh now
    out->query_.reset(dtAllocNavMeshQuery());
    if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_.get(), 4096))) {
        error = "initialising the navmesh query failed";
        return nullptr;
    }
    out->filter_.setIncludeFlags(kWalkFlag);
    out->filter_.setExcludeFlags(0);
    // Needs the settings, mesh and query set above, because it reads the cell height, the tile and
    // polygon heights.
    out->measure_surface_offsets(geometry);
    out->gate_polys_.assign(static_cast<size_t>(gates), {});
    // The cast picks the const overload of getTile, as Detour keeps the other one private.
    if (const dtMeshTile* tile = static_cast<const dtNavMesh&>(*out->mesh_).getTile(0);
        tile && tile->header) {
        const dtPolyRef base = out->mesh_->getPolyRefBase(tile);
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const int area = tile->polys[i].getArea();
            // Ordinary floor has area 63 and falls outside this range. A gate whose box touched no
            // walkable cell keeps an empty list, so gate indices still match the geometry's order.
            if (area >= 1 && area <= gates)
                out->gate_polys_[static_cast<size_t>(area - 1)].push_back(base | static_cast<dtPolyRef>(i));
        }
    }
    return out;
}

namespace {

// The walkable input triangles bucketed on a grid over X/Z, for height look-ups.
class SurfaceGrid {
public:
    // Enters each walkable triangle in every cell its ground rectangle touches, so a look-up has
    // to read just one cell. The geometry is held by reference and must outlive the grid.
    SurfaceGrid(const NavGeometry& g, float cell) : g_(g), cell_(cell), min_(g.bounds_min()) {
        const Vec3 span = g.bounds_max() - min_;
        // The extra column holds the far edge: a span of 10 with cells of 2 gives columns 0 to 5,
        // and x = 10 falls into column 5.
        w_ = std::max(1, static_cast<int>(span.x / cell) + 1);
        h_ = std::max(1, static_cast<int>(span.z / cell) + 1);
        cells_.resize(static_cast<size_t>(w_) * h_);
        for (size_t t = 0; t < g.triangle_count(); ++t) {
            if (!g.walkable()[t]) continue;
            Vec3 lo(1e30f), hi(-1e30f);
            for (int k = 0; k < 3; ++k) {
                lo = glm::min(lo, vertex(t, k));
                hi = glm::max(hi, vertex(t, k));
            }
            for (int x = col(lo.x); x <= col(hi.x); ++x)
                for (int z = row(lo.z); z <= row(hi.z); ++z)
                    cells_[static_cast<size_t>(z) * w_ + x].push_back(static_cast<int>(t));
        }
    }
    // The highest surface at (x, z) between `low` and `high`, if any.
    std::optional<float> height(float x, float z, float low, float high) const {
        std::optional<float> best;
        for (int t : cells_[static_cast<size_t>(row(z)) * w_ + col(x)]) {
            const Vec3 a = vertex(t, 0), b = vertex(t, 1), c = vertex(t, 2);
            // Barycentric coordinates of (x, z) in the triangle's ground projection.
            const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
            // A vertical triangle projects to a line on the ground: it has no single height there,
            // and the divisions below would blow up.
            if (std::abs(det) < 1e-9f) continue;
            const float l1 = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / det;
            const float l2 = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / det;
            const float l3 = 1 - l1 - l2;
            // The small tolerance keeps a point on the shared edge of two triangles from being
            // missed by both through rounding.
            constexpr float e = -1e-4f;
            if (l1 < e || l2 < e || l3 < e) continue;
            const float y = l1 * a.y + l2 * b.y + l3 * c.y;
            if (y >= low && y <= high && (!best || y > *best)) best = y;
        }
        return best;
    }

private:
    Vec3 vertex(size_t t, int k) const {
        const int v = g_.triangles()[t * 3 + static_cast<size_t>(k)];
        return Vec3(g_.vertices()[v * 3], g_.vertices()[v * 3 + 1], g_.vertices()[v * 3 + 2]);
    }
    // Positions beyond the bounds go to the border cell, which keeps the index valid; the
    // barycentric test then decides whether a triangle really covers them.
    int col(float x) const { return std::clamp(static_cast<int>((x - min_.x) / cell_), 0, w_ - 1); }
    int row(float z) const { return std::clamp(static_cast<int>((z - min_.z) / cell_), 0, h_ - 1); }

    const NavGeometry& g_;
    float cell_;
    Vec3 min_;
    int w_ = 1, h_ = 1;
    std::vector<std::vector<int>> cells_;
};

}  // namespace

void NavMesh::measure_surface_offsets(const NavGeometry& geometry) {
    // Per polygon: the mesh height against the real surface below, at the polygon's
    // vertices and centre (the median, so a vertex on an edge over a drop does not count).
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(0);
    if (!tile || !tile->header) return;
    const SurfaceGrid grid(geometry, 2.0f);
    // The mesh can lie a full cell above the floor, so the search goes half a cell and a
    // centimetre deeper. With a cell height of 0.2 it reaches 0.31 down, which keeps it from
    // picking up a lower storey.
    const float reach = settings_.cell_height * 1.5f + 0.01f;
    // Polygons under which no surface is found keep 0, so agents there stand at mesh height.
    surface_offsets_.assign(static_cast<size_t>(tile->header->polyCount), 0.0f);
    const dtPolyRef base = mesh_->getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount == 0) continue;
        std::vector<Vec3> points;
        Vec3 centre(0);
        for (int k = 0; k < poly.vertCount; ++k) {
            const float* v = &tile->verts[poly.verts[k] * 3];
            points.emplace_back(v[0], v[1], v[2]);
            centre += points.back();
        }
        centre /= static_cast<float>(poly.vertCount);
        float h = centre.y;
        // The average of the corners can miss the height of a bumpy polygon, so the detail mesh
        // gives the centre height where it can.
        if (dtStatusSucceed(query_->getPolyHeight(base | static_cast<dtPolyRef>(i), &centre.x, &h)))
            centre.y = h;
        points.push_back(centre);
        std::vector<float> offsets;
        for (const Vec3& p : points) {
            // A little inside the polygon, towards its centre: corners sit on edges.
            const Vec3 q = glm::mix(p, centre, 0.05f);
            if (auto y = grid.height(q.x, q.z, q.y - reach, q.y + 0.01f)) offsets.push_back(q.y - *y);
        }
        if (offsets.empty()) continue;
        // Sorts just far enough to put the middle value in place. Example: offsets 0.20, 0.05,
        // 0.20, 0.19 and 0.20 have index 2 as the middle, which gives 0.20, and the stray 0.05 has
        // no effect.
        std::nth_element(offsets.begin(), offsets.begin() + static_cast<long>(offsets.size() / 2),
                         offsets.end());
        // The search window also reaches 0.01 above the mesh, so an offset can come out slightly
        // negative; it is raised to 0 so that agents are not lifted.
        surface_offsets_[static_cast<size_t>(i)] = std::max(0.0f, offsets[offsets.size() / 2]);
    }
}

// The index part of the reference selects the entry, which is enough with one tile. A null
// reference or an unknown index gives 0, so on_surface then returns the point unchanged.
float NavMesh::surface_offset(dtPolyRef poly) const {
    if (!poly || !mesh_) return 0;
    const unsigned int index = mesh_->decodePolyIdPoly(poly);
    return index < surface_offsets_.size() ? surface_offsets_[index] : 0.0f;
}

// Clearing the flag takes the polygons out of the filter but leaves them in the mesh, so opening
// the gate needs no rebuild.
void NavMesh::set_gate_open(int index, bool open) const {
    for (dtPolyRef ref : gate_polygons(index)) mesh_->setPolyFlags(ref, open ? kWalkFlag : 0);
}

// Reading the first polygon is enough because set_gate_open gives them all the same flag. A gate
// without polygons reports open, since it blocks nothing.
bool NavMesh::gate_open(int index) const {
    const auto& polys = gate_polygons(index);
    unsigned short flags = 0;
    return polys.empty() ||
           (dtStatusSucceed(mesh_->getPolyFlags(polys.front(), &flags)) && (flags & kWalkFlag));
}

const std::vector<dtPolyRef>& NavMesh::gate_polygons(int index) const {
    // Static, so that the returned reference stays valid when there is no list to refer to.
    static const std::vector<dtPolyRef> kNone;
    return index >= 0 && index < gate_count() ? gate_polys_[static_cast<size_t>(index)] : kNone;
}

int NavMesh::polygon_count() const {
    const dtNavMesh& m = *mesh_;
    int n = 0;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* tile = m.getTile(i);
        // Tile slots that hold no data have no header and are skipped.
        if (tile && tile->header) n += tile->header->polyCount;
    }
    return n;
}

std::optional<NavPoint> NavMesh::nearest(const Vec3& p, const Vec3& half_extents) const {
    NavPoint out;
    float nearest[3];
    // Detour reports success even when the box holds no polygon and leaves the reference at 0, so
    // both are checked. The filter also applies here, so a closed gate's polygons are not found.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &half_extents.x, &filter_, &out.poly, nearest)) ||
        !out.poly)
        return std::nullopt;
    out.position = Vec3(nearest[0], nearest[1], nearest[2]);
    return out;
}

std::optional<NavPoint> NavMesh::nearest(const Vec3& p) const {
    Vec3 extents(2.0f, 4.0f, 2.0f);
    // The half extents double on each of the 8 rounds, from 2 to 256 on X and Z and from 4 to 512
    // on Y. The first hit ends the search, so points near the mesh stay cheap.
    for (int i = 0; i < 8; ++i, extents *= 2.0f) {
        if (auto hit = nearest(p, extents)) return hit;
    }
    return std::nullopt;
}

}  // namespace horda
